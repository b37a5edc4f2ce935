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

// One cell as the search reads it: the colour it offers to a run (runs::kNone for none) and the
// type of the piece when it may be exchanged (NONE when nothing here moves).
struct MoveCell {
  int color = -1;
  ITEM_TYPE movable = ITEM_TYPE::NONE;
};

// Every exchange of two neighbouring movable pieces that counts as a move: it lines up a run
// through either cell, or brings a special pair together. Each exchange appears from both ends,
// in row-major order of the first cell.
[[nodiscard]] std::vector<SwapMove> LegalMoves(const Board& board);
// The same into `moves`, whose room is kept: the bot lists the moves after each of its own.
void LegalMoves(const Board& board, std::vector<SwapMove>& moves);
// The same search on a row-major table of cells `columns` wide, for a grid that is not on a
// board (a level file's opening position).
[[nodiscard]] std::vector<SwapMove> LegalMoves(const std::vector<MoveCell>& cells, int columns);
// Whether LegalMoves would list anything; stops at the first exchange that counts.
[[nodiscard]] bool HasLegalMove(const Board& board);
[[nodiscard]] bool HasLegalMove(const std::vector<MoveCell>& cells, int columns);
