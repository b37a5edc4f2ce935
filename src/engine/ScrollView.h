#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;

// Vertical scrolling of `content` inside `viewport` (which clips it). Dragging moves the content
// with the pointer; on release it glides on and slows down, and it never rests beyond its ends:
// ELASTIC lets a drag or a glide overshoot and springs back, CLAMPED stops hard at the ends.
// Content smaller than the viewport rests where its pivot puts it. Runs on unscaled time, so a
// paused game still scrolls.
class ScrollView : public Component {
 public:
  enum class Movement { ELASTIC, CLAMPED };

  Ref<GameObject> viewport;  // the scroll view's own object when unset
  Ref<GameObject> content;   // with a UIElement, usually the viewport's child
  Movement movement = Movement::ELASTIC;
  float elasticity = 0.1f;          // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // part of the speed left after one second of gliding
  float dragThreshold = 10;         // reference units the pointer moves before a press becomes a drag

  // 0 shows the bottom of the content, 1 its top.
  [[nodiscard]] float normalizedPosition() const;
  void SetNormalizedPosition(float position);
  [[nodiscard]] float velocity() const { return velocity_; }  // reference units per second, up
  [[nodiscard]] bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = 0; }

  // Called by the EventSystem with canvas points.
  void BeginDrag(Vec2 canvasPoint);
  void Drag(Vec2 canvasPoint);
  void EndDrag();

  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Extents {
    float viewMin = 0, viewMax = 0;        // canvas units
    float contentMin = 0, contentMax = 0;  // canvas units
    float pivot = 0;
    float unitsPerLocal = 1;  // canvas units per unit of the content's localPosition
  };
  [[nodiscard]] bool Measure(Extents& out) const;
  // Canvas units the content must move by to lie within its limits when moved by `shift` first.
  [[nodiscard]] static float Overshoot(const Extents& extents, float shift);
  void MoveContent(float canvasDelta, const Extents& extents);

  bool dragging_ = false;
  float velocity_ = 0;
  float pointerStart_ = 0;
  float contentStart_ = 0;  // content localPosition.y at the drag's start
  float previousY_ = 0;
  double previousTime_ = -1;
};

}  // namespace engine
