/*
 * Works out where UI rectangles lie: frames are built from the canvas's centred root down through
 * each parent, and their corners are mapped to screen pixels for bounds.
 */
#include "engine/UILayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/UIElement.h"

namespace engine {
std::optional<Affine2> Affine2::Inverse() const {
  float det = a * d - b * c;
  // A scale of 0, for one, flattens the plane and leaves nothing to invert.
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  float inv = 1 / det;
  Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  // Undoes the translation in the inverted axes: a scale of 2 with tx = 6 gives r.a = 0.5 and r.tx
  // = -3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

float Affine2::RotationDegrees() const { return std::atan2(b, a) * kDegreesPerRadian; }

UIFrame RootFrame(const Canvas& canvas) {
  Vec2 half = canvas.Size() * 0.5f;
  return {Affine2{}, Vec2(-half.x, -half.y), half};
}

UIFrame ChildFrame(const UIFrame& parent, const GameObject& child) {
  return ChildFrame(parent, child, LayoutElement(child));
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
  // Gathered from the object upwards, so walked backwards: a child's frame needs its parent's
  // first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
  return frame;
}

Rect ScreenBounds(const Canvas& canvas, const UIFrame& frame) {
  Vec2 corners[4] = {frame.min, {frame.max.x, frame.min.y}, frame.max, {frame.min.x, frame.max.y}};
  // Under rotation any corner can be the outermost, so all four are measured.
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
  // Rectangles that do not meet give a width or height of 0, not a negative one.
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
