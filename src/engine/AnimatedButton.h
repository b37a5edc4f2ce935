#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {

// A button that reacts on the press, not the release: it dips in scale and fires `onClick`
// 0.1 s (scaled time) later, once per press; a press while a click is still to come adds none.
// A press that turns into a scroll drag before then, or a button hidden, destroyed or made not
// interactable before then, does not fire. The object needs a UIElement with a graphic, or a
// child with one, to be hit.
class AnimatedButton : public Component {
 public:
  static constexpr double kClickDelay = 0.1;

  bool interactable = true;
  std::vector<std::function<void()>> onClick;

  // Fires the handlers now.
  void InvokeOnClickAction();

  // Called by the EventSystem.
  void Press();
  void CancelClick();

 private:
  Routine ClickAfterDelay();

  RoutineHandle pending_;
  Vec3 restScale_{1, 1, 1};
};

}  // namespace engine
