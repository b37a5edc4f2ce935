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
  // The colours in a table with a border of cells that offer none, so that a walk along a line
  // stops at the edge without a bounds check: the search runs after every move of every bot game.
  // The exchange is tried on this table, so nothing the cells came from is touched.
  const int width = columns + 2;
  // The thread's, kept from search to search.
  thread_local std::vector<int> color;
  color.assign(static_cast<std::size_t>((rows + 2) * width), runs::kNone);
  auto index = [width](int r, int c) { return static_cast<std::size_t>((r + 1) * width + c + 1); };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) color[index(r, c)] = at(r, c).color;
  // A row of three or more through the cell, else a column of three or more, as a run is found.
  const std::ptrdiff_t down = width;
  auto makesRun = [&](std::size_t cell) {
    const int offered = color[cell];
    if (offered == runs::kNone) return false;
    const int* here = color.data() + cell;
    int length = 1;
    for (const int* at = here - 1; *at == offered; --at) ++length;
    for (const int* at = here + 1; *at == offered; ++at) ++length;
    if (length >= 3) return true;
    length = 1;
    for (const int* at = here - down; *at == offered; at -= down) ++length;
    for (const int* at = here + down; *at == offered; at += down) ++length;
    return length >= 3;
  };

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
          const std::size_t a = index(i, j), b = index(ni, nj);
          std::swap(color[a], color[b]);
          counts = makesRun(a) || makesRun(b);
          std::swap(color[a], color[b]);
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
