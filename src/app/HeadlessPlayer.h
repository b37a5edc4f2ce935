#pragma once

#include <functional>

#include "content/Enums.h"
#include "engine/Math.h"

namespace engine {
class Engine;
class HeadlessBackend;
}  // namespace engine

// Plays the board without a display: gestures go through the input layer like a finger's, and
// frames jump the clock to the next thing that waits, so a move costs only the frames where
// something happens.
class HeadlessPlayer {
 public:
  HeadlessPlayer(engine::Engine& engine, engine::HeadlessBackend& backend);

  // One frame, landing on the next routine wake-up or tween start or end.
  void Step();
  // Frames until `done` holds; false when `maxSeconds` of game time pass first.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);
  bool RunFor(double seconds);
  // Until the board waits for the player again (or the level has ended and nothing moves).
  bool RunUntilSettled(double maxSeconds = 120);

  // Each sends one pointer event and runs the frame that reads it.
  void Press(engine::Vec2 screen);
  void DragTo(engine::Vec2 screen);
  void Release(engine::Vec2 screen);
  // Press on cell (i, j), drag to the centre of its neighbour in `direction`, release there.
  void Swipe(int i, int j, SWAP_DIRECTION direction);

  // The centre of cell (i, j) in screen pixels, through the board's transform and the camera.
  [[nodiscard]] static engine::Vec2 CellOnScreen(int i, int j);
  [[nodiscard]] static engine::Vec2 WorldToScreen(engine::Vec3 world);

 private:
  engine::Engine& engine_;
  engine::HeadlessBackend& backend_;
};

// The neighbour cell of (i, j) in `direction`.
void StepCell(SWAP_DIRECTION direction, int& i, int& j);
