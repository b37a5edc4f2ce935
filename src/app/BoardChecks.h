#pragma once

#include <string>

namespace engine {
class Engine;
}
class Board;

// No routine, tween or delayed removal is waiting to happen.
[[nodiscard]] bool IsQuiescent(const engine::Engine& engine);
// Idle, or the level has ended: nothing on the board will move any more, and either nothing at
// all waits or the result popup is open.
[[nodiscard]] bool IsBoardSettled(const Board& board, const engine::Engine& engine);

// The first rule of a settled board that does not hold, in words; empty when all hold.
[[nodiscard]] std::string BrokenInvariant(const Board& board);
