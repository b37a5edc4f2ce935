/*
 * Folds pointer and back-key events into the engine's input state, which the static queries read
 * back. Press, release and back stay set until BeginFrame clears them, while `held` and the
 * position carry over. A press and release within one frame therefore leave both `down` and `up`
 * true.
 */
#include "engine/Input.h"

#include "engine/Engine.h"

namespace engine {

void InputState::Apply(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::POINTER_DOWN:
      down = held = true;
      position = event.position;
      break;
    case InputEvent::Type::POINTER_MOVE: position = event.position; break;
    case InputEvent::Type::POINTER_UP:
      up = true;
      held = false;
      position = event.position;
      break;
    case InputEvent::Type::BACK: back = true; break;
    default: break;
  }
}

bool Input::PointerDown() { return Engine::Get().input().down; }
bool Input::PointerUp() { return Engine::Get().input().up; }
bool Input::PointerHeld() { return Engine::Get().input().held; }
Vec2 Input::PointerPosition() { return Engine::Get().input().position; }
bool Input::BackPressed() { return Engine::Get().input().back; }

}  // namespace engine
