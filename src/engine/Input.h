#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

struct InputEvent {
  enum class Type { POINTER_DOWN, POINTER_MOVE, POINTER_UP, BACK, QUIT, PAUSE, RESUME };
  Type type = Type::POINTER_MOVE;
  Vec2 position;  // screen pixels, origin top left
};

// The primary pointer (mouse and touch alike) and the back key, as seen this frame.
class Input {
 public:
  [[nodiscard]] static bool PointerDown();  // pressed this frame
  [[nodiscard]] static bool PointerUp();    // released this frame
  [[nodiscard]] static bool PointerHeld();
  [[nodiscard]] static Vec2 PointerPosition();
  [[nodiscard]] static bool BackPressed();
};

struct InputState {
  bool down = false;
  bool up = false;
  bool held = false;
  bool back = false;
  Vec2 position;
  void BeginFrame() { down = up = back = false; }
  void Apply(const InputEvent& event);
};

}  // namespace engine
