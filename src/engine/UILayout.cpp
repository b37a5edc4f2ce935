#include "engine/UILayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/UIElement.h"

namespace engine {
namespace {
constexpr float kDegrees = 57.29577951308232f;

Canvas* OwnCanvas(const GameObject& object) {
  Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && canvas->enabled() ? canvas : nullptr;
}

void WalkChildren(const Canvas& canvas, GameObject& object, const UIFrame& frame, const std::optional<Rect>& clip,
                  const UIVisitor& visit, std::vector<Canvas*>* nested) {
  std::optional<Rect> childClip = clip;
  if (auto* element = object.GetComponent<UIElement>(); element && element->enabled() && element->clipsChildren)
    childClip = Intersect(clip, ScreenBounds(canvas, frame));
  // Index loop: a visitor may add children (a drawable building itself lazily).
  for (int i = 0; i < object.childCount(); ++i) {
    GameObject* child = object.GetChild(i);
    if (!child->activeInHierarchy()) continue;
    if (Canvas* inner = OwnCanvas(*child)) {
      if (nested) nested->push_back(inner);
      continue;
    }
    UIFrame childFrame = ChildFrame(frame, *child);
    if (visit(*child, childFrame, childClip)) WalkChildren(canvas, *child, childFrame, childClip, visit, nested);
  }
}
}  // namespace

std::optional<Affine2> Affine2::Inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  float inv = 1 / det;
  Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

float Affine2::RotationDegrees() const { return std::atan2(b, a) * kDegrees; }

Affine2 Affine2::Transform(Vec2 offset, float degrees, Vec2 scale) {
  float radians = degrees / kDegrees;
  // Most UI is not turned: the same values as the cosine and sine of a zero, without the call.
  float cs = 1, sn = radians;
  if (degrees != 0) {
    cs = std::cos(radians);
    sn = std::sin(radians);
  }
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, offset.x, offset.y};
}

UIFrame RootFrame(const Canvas& canvas) {
  Vec2 half = canvas.Size() * 0.5f;
  return {Affine2{}, Vec2(-half.x, -half.y), half};
}

UIFrame ChildFrame(const UIFrame& parent, const GameObject& child) {
  UIFrame frame;
  Vec2 local = child.localPosition.XY();
  Vec2 pivotAt = local;
  const auto* element = child.GetComponent<UIElement>();
  if (element && element->enabled()) {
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

std::optional<UIFrame> FrameOf(const GameObject& object, Canvas** canvasOut) {
  std::vector<const GameObject*> chain;
  const GameObject* at = &object;
  Canvas* canvas = nullptr;
  for (; at; at = at->parent()) {
    if ((canvas = OwnCanvas(*at))) break;
    chain.push_back(at);
  }
  if (!canvas) return std::nullopt;
  if (canvasOut) *canvasOut = canvas;
  UIFrame frame = RootFrame(*canvas);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
  return frame;
}

Rect ScreenBounds(const Canvas& canvas, const UIFrame& frame) {
  Vec2 corners[4] = {frame.min, {frame.max.x, frame.min.y}, frame.max, {frame.min.x, frame.max.y}};
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec2 corner : corners) {
    Vec2 p = canvas.CanvasToScreen(frame.toCanvas.Apply(corner));
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void WalkCanvas(const Canvas& canvas, const UIVisitor& visit, std::vector<Canvas*>* nested) {
  GameObject* root = canvas.gameObject();
  if (!root || !root->activeInHierarchy()) return;
  UIFrame frame = RootFrame(canvas);
  if (visit(*root, frame, std::nullopt)) WalkChildren(canvas, *root, frame, std::nullopt, visit, nested);
}

}  // namespace engine
