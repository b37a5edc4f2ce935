#pragma once

// Internal to the UI components: where an element sits. Canvas units are reference units with
// the origin at the canvas centre and y up, like the world; screen pixels have y down.

#include <cmath>
#include <optional>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Render.h"
#include "engine/UIElement.h"

namespace engine {

inline constexpr float kDegreesPerRadian = 57.29577951308232f;

// x' = a·x + c·y + tx, y' = b·x + d·y + ty
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  [[nodiscard]] Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  [[nodiscard]] Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  [[nodiscard]] std::optional<Affine2> Inverse() const;
  [[nodiscard]] float ScaleX() const { return std::sqrt(a * a + b * b); }
  [[nodiscard]] float ScaleY() const { return std::sqrt(c * c + d * d); }
  [[nodiscard]] float RotationDegrees() const;
  [[nodiscard]] static Affine2 Transform(Vec2 offset, float degrees, Vec2 scale) {
    float radians = degrees / kDegreesPerRadian;
    // Most UI is not turned: the same values as the cosine and sine of a zero, without the call.
    float cs = 1, sn = radians;
    if (degrees != 0) {
      cs = std::cos(radians);
      sn = std::sin(radians);
    }
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, offset.x, offset.y};
  }
};

// An element's rectangle in its own local units (the pivot at 0, 0) and the map to canvas units.
struct UIFrame {
  Affine2 toCanvas;
  Vec2 min, max;
};

[[nodiscard]] UIFrame RootFrame(const Canvas& canvas);
// Objects without a UIElement are plain transforms that lay their children out in their parent's rectangle.
[[nodiscard]] UIFrame ChildFrame(const UIFrame& parent, const GameObject& child);
// The same, with the child's UIElement already looked up (nullptr when it has none or it is
// disabled). Inline: the UI walk works out a frame for most nodes of every canvas on each press.
[[nodiscard]] inline UIFrame ChildFrame(const UIFrame& parent, const GameObject& child, const UIElement* element) {
  UIFrame frame;
  Vec2 local = child.localPosition.XY();
  Vec2 pivotAt = local;
  if (element) {
    Vec2 span = parent.max - parent.min;
    Vec2 from{parent.min.x + element->anchorMin.x * span.x, parent.min.y + element->anchorMin.y * span.y};
    Vec2 to{parent.min.x + element->anchorMax.x * span.x, parent.min.y + element->anchorMax.y * span.y};
    Vec2 region = to - from;
    Vec2 size = region + element->size;
    pivotAt = Vec2(from.x + region.x * element->pivot.x, from.y + region.y * element->pivot.y) + local;
    frame.min = {-size.x * element->pivot.x, -size.y * element->pivot.y};
    frame.max = {size.x * (1 - element->pivot.x), size.y * (1 - element->pivot.y)};
  } else {
    frame.min = parent.min - pivotAt;
    frame.max = parent.max - pivotAt;
  }
  frame.toCanvas = parent.toCanvas * Affine2::Transform(pivotAt, child.localEulerAngles.z, child.localScale.XY());
  return frame;
}
// The frame of `object` under the nearest canvas above it (or on it); nullopt when there is none.
[[nodiscard]] std::optional<UIFrame> FrameOf(const GameObject& object, Canvas** canvasOut = nullptr);
// Screen-pixel bounding box of the frame's rectangle.
[[nodiscard]] Rect ScreenBounds(const Canvas& canvas, const UIFrame& frame);
[[nodiscard]] std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b);

// The object's UIElement when it lays the object out (present and enabled).
[[nodiscard]] inline UIElement* LayoutElement(const GameObject& object) {
  UIElement* element = object.uiElement();
  return element && element->enabled() ? element : nullptr;
}
// The object's canvas when it starts a canvas of its own.
[[nodiscard]] inline Canvas* OwnCanvas(const GameObject& object) {
  Canvas* canvas = object.uiCanvas();
  return canvas && canvas->enabled() ? canvas : nullptr;
}

namespace walk_detail {
template <class Visit>
void WalkChildren(const Canvas& canvas, GameObject& object, const UIElement* element, const UIFrame& frame,
                  const std::optional<Rect>& clip, Visit& visit, std::vector<Canvas*>* nested) {
  std::optional<Rect> ownClip;
  const std::optional<Rect>* childClip = &clip;
  if (element && element->clipsChildren) {
    ownClip = Intersect(clip, ScreenBounds(canvas, frame));
    childClip = &ownClip;
  }
  // Index loop: a visitor may add children (a drawable building itself lazily).
  for (int i = 0; i < object.childCount(); ++i) {
    GameObject* child = object.GetChild(i);
    if (!child->activeInHierarchy()) continue;
    if (Canvas* inner = OwnCanvas(*child)) {
      if (nested) nested->push_back(inner);
      continue;
    }
    UIElement* childElement = LayoutElement(*child);
    if constexpr (requires { visit.Prunes(*child, childElement); })
      if (visit.Prunes(*child, childElement)) continue;
    const UIFrame childFrame = ChildFrame(frame, *child, childElement);
    // Asked after the visit, which may have given the child children.
    if (visit(*child, childElement, childFrame, *childClip) && child->childCount() > 0)
      WalkChildren(canvas, *child, childElement, childFrame, *childClip, visit, nested);
  }
}
}  // namespace walk_detail

// Visits the canvas's active subtree in drawing order, with each object, its laying-out
// UIElement (nullptr for a plain transform), its frame and the clip its clipping ancestors
// impose. Canvases nested inside are not entered; they go to `nested`. The visitor,
// bool(GameObject&, UIElement*, const UIFrame&, const std::optional<Rect>&), returns false to
// skip the object's children. A visitor with `bool Prunes(const GameObject&, const UIElement*)`
// is asked first of every object, and one it prunes is passed over with its subtree, its frame
// never worked out. A template, not a std::function: the walk meets every node of every canvas on
// each press and each drawn frame.
template <class Visit>
void WalkCanvas(const Canvas& canvas, Visit&& visit, std::vector<Canvas*>* nested = nullptr) {
  GameObject* root = canvas.gameObject();
  if (!root || !root->activeInHierarchy()) return;
  UIElement* element = LayoutElement(*root);
  if constexpr (requires { visit.Prunes(*root, element); })
    if (visit.Prunes(*root, element)) return;
  const UIFrame frame = RootFrame(canvas);
  const std::optional<Rect> noClip;
  if (visit(*root, element, frame, noClip)) walk_detail::WalkChildren(canvas, *root, element, frame, noClip, visit, nested);
}

}  // namespace engine
