/*
 * Scrolls a content object up and down behind a viewport by changing its localPosition.y.
 * Positions are measured afresh in canvas units, Overshoot tells how far a planned shift would
 * break the limits, and MoveContent converts the result to the parent's local units. BeginDrag
 * must come before Drag, which otherwise does nothing. LateUpdate samples velocity_ during a drag,
 * then uses it after release to glide or to spring back.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIElement.h"
#include "engine/UILayout.h"

namespace engine {
namespace {
// Below this many reference units from its limit the content snaps onto it.
constexpr float kSnap = 0.5f;
// Below this speed (reference units per second) a glide stops.
constexpr float kRestSpeed = 1;
constexpr float kLimitSlack = 1e-3f;

// All four corners are mapped because under a rotating transform any of them can be the lowest or
// highest.
void VerticalExtent(const UIFrame& frame, float& lo, float& hi) {
  Vec2 corners[4] = {frame.min, {frame.max.x, frame.min.y}, frame.max, {frame.min.x, frame.max.y}};
  lo = 1e30f;
  hi = -1e30f;
  for (Vec2 corner : corners) {
    float y = frame.toCanvas.Apply(corner).y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
}

// A critically damped spring towards `target` (the usual game smoothing step).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) without calling it: x = 0.1 gives about 0.905.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // True when the step passed the target from either side; it then stops there instead of swinging
  // back.
  if ((target - current > 0) == (result > target)) {
    result = target;
    speed = 0;
  }
  return result;
}

// How far a drag beyond the limit shows: less and less the further it is pulled.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // Approaches viewSize but never reaches it: a pull of 100 in a view of 100 shows as about 35.
  float magnitude = (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
  return overStretch < 0 ? -magnitude : magnitude;
}
}  // namespace

// On true, unitsPerLocal is positive, so callers may divide by it. It comes from the parent
// because localPosition is in the parent's space.
bool ScrollView::Measure(Extents& out) const {
  GameObject* view = viewport ? viewport.Get() : gameObject();
  if (!content || !content->parent()) return false;
  std::optional<UIFrame> viewFrame = FrameOf(*view);
  std::optional<UIFrame> contentFrame = FrameOf(*content);
  std::optional<UIFrame> parentFrame = FrameOf(*content->parent());
  if (!viewFrame || !contentFrame || !parentFrame) return false;
  VerticalExtent(*viewFrame, out.viewMin, out.viewMax);
  VerticalExtent(*contentFrame, out.contentMin, out.contentMax);
  const auto* element = content->GetComponent<UIElement>();
  out.pivot = element ? element->pivot.y : 0.5f;
  out.unitsPerLocal = parentFrame->toCanvas.ScaleY();
  return out.unitsPerLocal > 0;
}

// Returns the correction to add to `shift`, 0 when within limits. With the view at 0..100 and
// content at -50..150, a shift of 60 puts the bottom at 10, so the result is -10.
float ScrollView::Overshoot(const Extents& e, float shift) {
  float contentMin = e.contentMin + shift, contentMax = e.contentMax + shift;
  float contentSize = contentMax - contentMin, viewSize = e.viewMax - e.viewMin;
  float offset = 0;
  // Content shorter than the view has one resting place, set by its pivot: size 40 in a view of
  // 0..100 with pivot 1 rests at 60..100.
  if (contentSize < viewSize) offset = e.viewMin + (viewSize - contentSize) * e.pivot - contentMin;
  else if (contentMin > e.viewMin) offset = e.viewMin - contentMin;
  else if (contentMax < e.viewMax) offset = e.viewMax - contentMax;
  // Rounding in the layout must not keep a resting content creeping.
  return std::fabs(offset) < kLimitSlack ? 0 : offset;
}

void ScrollView::MoveContent(float canvasDelta, const Extents& extents) {
  content->localPosition.y += canvasDelta / extents.unitsPerLocal;
}

// 0 when the bottoms align, 1 when the tops do; content that fits reports only one of these two.
float ScrollView::normalizedPosition() const {
  Extents e;
  if (!Measure(e)) return 0;
  float range = (e.contentMax - e.contentMin) - (e.viewMax - e.viewMin);
  if (range <= 0) return e.viewMin > e.contentMin ? 1.0f : 0.0f;
  return (e.viewMin - e.contentMin) / range;
}

void ScrollView::SetNormalizedPosition(float position) {
  Extents e;
  if (!Measure(e)) return;
  float range = (e.contentMax - e.contentMin) - (e.viewMax - e.viewMin);
  velocity_ = 0;
  if (range <= 0) return;
  MoveContent(e.viewMin - Clamp01(position) * range - e.contentMin, e);
}

void ScrollView::BeginDrag(Vec2 canvasPoint) {
  if (!content) return;
  dragging_ = true;
  velocity_ = 0;
  pointerStart_ = canvasPoint.y;
  contentStart_ = content->localPosition.y;
}

void ScrollView::Drag(Vec2 canvasPoint) {
  Extents e;
  if (!dragging_ || !Measure(e)) return;
  // Worked out from where the drag began, so the rubber band's reduction does not build up from
  // call to call.
  float wanted = contentStart_ + (canvasPoint.y - pointerStart_) / e.unitsPerLocal;
  float shift = (wanted - content->localPosition.y) * e.unitsPerLocal;
  float over = Overshoot(e, shift);
  // Adding all of `over` lands on the limit; holding back the rubber part leaves that much stretch
  // visible.
  if (over != 0) shift += movement == Movement::CLAMPED ? over : over - RubberDelta(over, e.viewMax - e.viewMin);
  MoveContent(shift, e);
}

void ScrollView::EndDrag() { dragging_ = false; }

void ScrollView::LateUpdate() {
  double now = Engine::Get().unscaledTime();
  // A negative previousTime_ means no earlier frame to measure from, so this one only records the
  // time and position.
  float dt = previousTime_ < 0 ? 0 : static_cast<float>(now - previousTime_);
  previousTime_ = now;
  GameObject* view = viewport ? viewport.Get() : gameObject();
  if (auto* element = view->GetComponent<UIElement>()) element->clipsChildren = true;

  Extents e;
  if (!Measure(e)) return;
  if (!dragging_ && dt > 0) {
    float over = Overshoot(e, 0);
    if (over != 0 && movement == Movement::ELASTIC) {
      // The spring runs on the shift, from 0 to `over`, and starts with the glide's velocity_, so
      // momentum carries into it.
      float moved = SmoothDamp(0, over, velocity_, elasticity, dt);
      if (std::fabs(over - moved) < kSnap) {
        moved = over;
        velocity_ = 0;
      }
      if (std::fabs(velocity_) < kRestSpeed) velocity_ = 0;
      MoveContent(moved, e);
    } else if (over != 0) {
      MoveContent(over, e);
      velocity_ = 0;
    } else if (inertia && velocity_ != 0) {
      // The rate applies per second, whatever the frame length: at 0.25, two half-second frames
      // each halve the speed.
      velocity_ *= std::pow(decelerationRate, dt);
      if (std::fabs(velocity_) < kRestSpeed) velocity_ = 0;
      float shift = velocity_ * dt;
      if (movement == Movement::CLAMPED) {
        if (float stop = Overshoot(e, shift); stop != 0) {
          shift += stop;
          velocity_ = 0;
        }
      }
      MoveContent(shift, e);
    } else {
      velocity_ = 0;
    }
  }
  float y = content->localPosition.y * e.unitsPerLocal;
  // Blending evens out jerky frames: 0.02 s gives the new sample a weight of 0.2. A pointer held
  // still lets the speed fade before release.
  if (dragging_ && dt > 0) velocity_ = Lerp(velocity_, (y - previousY_) / dt, std::min(1.0f, dt * 10));
  previousY_ = y;
}

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = 0;
  // Keeps the time spent disabled from counting as one long frame.
  previousTime_ = -1;
}

}  // namespace engine
