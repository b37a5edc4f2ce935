#pragma once

// Internal to the UI components: where an element sits. Canvas units are reference units with
// the origin at the canvas centre and y up, like the world; screen pixels have y down.

#include <functional>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Render.h"

namespace engine {

class Canvas;
class GameObject;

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
  [[nodiscard]] static Affine2 Transform(Vec2 offset, float degrees, Vec2 scale);
};

// An element's rectangle in its own local units (the pivot at 0, 0) and the map to canvas units.
struct UIFrame {
  Affine2 toCanvas;
  Vec2 min, max;
};

[[nodiscard]] UIFrame RootFrame(const Canvas& canvas);
// Objects without a UIElement are plain transforms that lay their children out in their parent's rectangle.
[[nodiscard]] UIFrame ChildFrame(const UIFrame& parent, const GameObject& child);
// The frame of `object` under the nearest canvas above it (or on it); nullopt when there is none.
[[nodiscard]] std::optional<UIFrame> FrameOf(const GameObject& object, Canvas** canvasOut = nullptr);
// Screen-pixel bounding box of the frame's rectangle.
[[nodiscard]] Rect ScreenBounds(const Canvas& canvas, const UIFrame& frame);
[[nodiscard]] std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b);

// Visits the canvas's active subtree in drawing order, with each object's frame and the clip its
// clipping ancestors impose. Canvases nested inside are not entered; they go to `nested`.
// The visitor returns false to skip the object's children.
using UIVisitor = std::function<bool(GameObject& object, const UIFrame& frame, const std::optional<Rect>& clip)>;
void WalkCanvas(const Canvas& canvas, const UIVisitor& visit, std::vector<Canvas*>* nested = nullptr);

}  // namespace engine
