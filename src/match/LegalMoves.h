#pragma once

#include <vector>

#include "content/Enums.h"

class Board;

// One exchange: drag the piece of cell (i, j) towards its neighbour in `direction`.
struct SwapMove {
  int i = 0;
  int j = 0;
  SWAP_DIRECTION direction = SWAP_DIRECTION::NONE;
};

// Every exchange of two neighbouring movable pieces that counts as a move: it lines up a run
// through either cell, or brings a special pair together. Each exchange appears from both ends,
// in row-major order of the first cell.
[[nodiscard]] std::vector<SwapMove> LegalMoves(const Board& board);
