#pragma once

#include <string>
#include <vector>

#include "content/Enums.h"

namespace engine {
class Engine;
}
class Board;

// One exchange: drag the piece of cell (i, j) towards its neighbour in `direction`.
struct SwapMove {
  int i = 0;
  int j = 0;
  SWAP_DIRECTION direction = SWAP_DIRECTION::NONE;
};

// Every exchange of two neighbouring movable pieces that counts as a move: it lines up a run
// through either cell, or brings a special pair together. Each exchange appears from both ends.
[[nodiscard]] std::vector<SwapMove> LegalMoves(const Board& board);

// The board waits for the player: nothing is resolving, falling, flying or locked.
[[nodiscard]] bool IsBoardIdle(const Board& board);
// No routine, tween or delayed removal is waiting to happen.
[[nodiscard]] bool IsQuiescent(const engine::Engine& engine);
// Idle, or the level has ended and nothing will move any more.
[[nodiscard]] bool IsBoardSettled(const Board& board, const engine::Engine& engine);

// The first rule of a settled board that does not hold, in words; empty when all hold.
[[nodiscard]] std::string BrokenInvariant(const Board& board);
