#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class AnimatedButton;
class Canvas;
class ScrollView;
class UIElement;

struct UIHit {
  UIElement* element = nullptr;
  Canvas* canvas = nullptr;
};

// Hands the pointer to the UI once a frame: a press goes to the top-most raycast target under it
// (the last drawn of the top-most canvas) and from there to the nearest button and scroll view
// above it. It only reads the pointer, so world input sees the same press. Every canvas makes
// sure one exists.
class EventSystem : public Component {
 public:
  [[nodiscard]] static UIHit RaycastTop(Vec2 screen);

  void Update() override;

 private:
  void Release();

  Ref<AnimatedButton> button_;
  Ref<ScrollView> scroll_;
  Ref<Canvas> canvas_;
  Vec2 pressAt_;
  bool pressing_ = false;
  bool dragging_ = false;
};

}  // namespace engine
