#pragma once

#include <cstdint>
#include <vector>

#include "engine/Input.h"

namespace engine {

// Sees every frame an engine runs, for replays: a recorder writes down each frame's step and
// input, a player puts recorded input in place of the backend's.
class FrameTap {
 public:
  virtual ~FrameTap() = default;
  // Before the frame reads its input; `events` may be rewritten.
  virtual void BeforeFrame(std::uint64_t frame, double dt, std::vector<InputEvent>& events) = 0;
  // Once the frame has run, its destroys and screen loads included.
  virtual void AfterFrame(std::uint64_t frame) {}
};

}  // namespace engine
