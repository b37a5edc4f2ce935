/*
 * Drives the game without a display by stepping the engine's clock and feeding pointer events to
 * the headless backend. RunUntil repeats Step until a condition or a deadline, and RunUntilSettled
 * builds on it with the board's settled check. Swipe turns cells into screen points and plays them
 * through Press, DragTo and Release. The cell helpers read Board::Instance, so a board must exist
 * before a swipe.
 */
#include "app/HeadlessPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/BoardChecks.h"
#include "board/Board.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/backend/headless/Advance.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace {
constexpr double kShortestStep = 1.0 / 1024;  // binary-exact, for frames where only frames wait
constexpr double kLongestStep = 1.0;
}  // namespace

HeadlessPlayer::HeadlessPlayer(engine::Engine& engine, engine::HeadlessBackend& backend)
    : engine_(engine), backend_(backend) {}

void HeadlessPlayer::Step() { engine::AdvanceToNextEvent(engine_, kLongestStep, kShortestStep); }

bool HeadlessPlayer::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  const double deadline = engine_.time() + maxSeconds;
  // The condition is tested before the clock, so one that comes true in the frame reaching the
  // deadline still counts as success.
  while (!done()) {
    if (engine_.time() >= deadline) return false;
    Step();
  }
  return true;
}

bool HeadlessPlayer::RunFor(double seconds) {
  const double end = engine_.time() + seconds;
  while (engine_.time() + 1e-9 < end) {
    const double next = engine_.TimeToNextEvent();
    // With no finite, positive wait the clock still moves by 1/1024 s, so the loop ends; the min
    // below cuts the last frame to land on `end`.
    const double step = std::isfinite(next) && next > 0 ? next : kShortestStep;
    engine_.Frame(std::min(step, end - engine_.time()));
  }
  return true;
}

bool HeadlessPlayer::RunUntilSettled(double maxSeconds) {
  return RunUntil([this] { return Board::Instance && IsBoardSettled(*Board::Instance, engine_); }, maxSeconds);
}

void HeadlessPlayer::Press(engine::Vec2 screen) {
  backend_.PointerDown(screen);
  engine_.Frame(kShortestStep);
}

void HeadlessPlayer::DragTo(engine::Vec2 screen) {
  backend_.PointerMove(screen);
  engine_.Frame(kShortestStep);
}

void HeadlessPlayer::Release(engine::Vec2 screen) {
  backend_.PointerUp(screen);
  engine_.Frame(kShortestStep);
}

void HeadlessPlayer::Swipe(int i, int j, SWAP_DIRECTION direction) {
  int toI = i, toJ = j;
  StepCell(direction, toI, toJ);
  // The target is worked out before the press, so drag and release use the same point.
  const engine::Vec2 to = CellOnScreen(toI, toJ);
  Press(CellOnScreen(i, j));
  DragTo(to);
  Release(to);
}

engine::Vec2 HeadlessPlayer::CellOnScreen(int i, int j) {
  Board& board = *Board::Instance;
  return WorldToScreen(board.gameObject()->TransformPoint(board.NodeLocalPosition(i, j)));
}

engine::Vec2 HeadlessPlayer::WorldToScreen(engine::Vec3 world) {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->WorldToScreenPoint(world) : engine::Vec2(world.x, world.y);
}

// Rows grow downward and nothing is clamped: LEFT from (3, 0) gives (3, -1).
void StepCell(SWAP_DIRECTION direction, int& i, int& j) {
  switch (direction) {
    case SWAP_DIRECTION::TOP: --i; break;
    case SWAP_DIRECTION::BOTTOM: ++i; break;
    case SWAP_DIRECTION::LEFT: --j; break;
    case SWAP_DIRECTION::RIGHT: ++j; break;
    case SWAP_DIRECTION::NONE: break;
  }
}
