#include <cstddef>
#include <utility>
#include <vector>

#include "content/Item.h"
#include "match/LegalMoves.h"
#include "match/Runs.h"

// Kept apart from the board so that a level file's opening position can be searched before any
// board exists.

bool Item::IsSpecialPair(ITEM_TYPE dragged, ITEM_TYPE other) {
  const bool draggedRainbow = dragged == ITEM_TYPE::COOKIE_RAINBOW;
  const bool otherRainbow = other == ITEM_TYPE::COOKIE_RAINBOW;
  if (draggedRainbow) return IsCookie(other) || IsBreaker(other) || otherRainbow;
  if (otherRainbow) return IsCookie(dragged) || IsBreaker(dragged);
  return IsBreaker(dragged) && IsBreaker(other);
}

namespace {
// Calls `found(move)` for each exchange that counts, from its first cell, until it returns false.
template <class Found>
void SearchMoves(std::vector<MoveCell>& cells, int columns, const Found& found) {
  const int rows = columns > 0 ? static_cast<int>(cells.size()) / columns : 0;
  auto at = [&](int r, int c) -> MoveCell& { return cells[static_cast<std::size_t>(r * columns + c)]; };
  // The exchange is tried on the table, so nothing the cells came from is touched.
  auto colorAt = [&](int r, int c) { return r < 0 || c < 0 || r >= rows || c >= columns ? runs::kNone : at(r, c).color; };
  auto makesRun = [&](int r, int c) { return runs::RunThrough(colorAt, r, c, FIND_DIRECTION::NONE, 3).size() >= 3; };

  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      MoveCell& here = at(i, j);
      if (here.movable == ITEM_TYPE::NONE) continue;
      for (const SWAP_DIRECTION direction : {SWAP_DIRECTION::RIGHT, SWAP_DIRECTION::BOTTOM}) {
        const int ni = direction == SWAP_DIRECTION::BOTTOM ? i + 1 : i;
        const int nj = direction == SWAP_DIRECTION::RIGHT ? j + 1 : j;
        if (ni >= rows || nj >= columns) continue;
        MoveCell& there = at(ni, nj);
        if (there.movable == ITEM_TYPE::NONE) continue;
        bool counts = Item::IsSpecialPair(here.movable, there.movable);
        if (!counts) {
          std::swap(here.color, there.color);
          counts = makesRun(i, j) || makesRun(ni, nj);
          std::swap(here.color, there.color);
        }
        if (counts && !found(SwapMove{i, j, direction})) return;
      }
    }
  }
}
}  // namespace

std::vector<SwapMove> LegalMoves(std::vector<MoveCell> cells, int columns) {
  std::vector<SwapMove> moves;
  SearchMoves(cells, columns, [&moves](const SwapMove& move) {
    moves.push_back(move);
    int ni = move.i, nj = move.j;
    const bool right = move.direction == SWAP_DIRECTION::RIGHT;
    (right ? nj : ni) += 1;
    moves.push_back({ni, nj, right ? SWAP_DIRECTION::LEFT : SWAP_DIRECTION::TOP});
    return true;
  });
  return moves;
}

bool HasLegalMove(std::vector<MoveCell> cells, int columns) {
  bool any = false;
  SearchMoves(cells, columns, [&any](const SwapMove&) {
    any = true;
    return false;
  });
  return any;
}
