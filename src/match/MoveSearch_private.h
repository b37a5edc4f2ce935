#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/Enums.h"
#include "content/ItemTypes.h"
#include "match/LegalMoves.h"
#include "match/Runs.h"

// The legal-move search, shared by the board's table and a level file's: it runs twice after
// every move of every bot game, so each cell's piece type is looked up once, in a table.
namespace move_search {

// What the search reads of a piece type. kMatchable and kMovableType are the type tests of
// Item::Matchable and Item::MovableType; the others are those of Item::IsSpecialPair.
enum TypeFlag : std::uint8_t {
  kMatchable = 1,
  kMovableType = 2,
  kRainbow = 4,
  kCookie = 8,
  kBreaker = 16,
  kMoves = 32,  // in a cell's pair flags only: the cell's piece may be exchanged
};

// One row per piece number, built once from the type tests themselves.
[[nodiscard]] const std::uint8_t* TypeFlagTable();

[[nodiscard]] inline std::uint8_t FlagsOf(const std::uint8_t* table, ITEM_TYPE type) {
  const auto value = static_cast<std::uint32_t>(ToInt(type));
  return value < static_cast<std::uint32_t>(kItemTypeCount) ? table[value] : 0;
}

// The flags a cell brings to an exchange: none unless its piece moves.
[[nodiscard]] inline std::uint8_t PairFlags(const std::uint8_t* table, ITEM_TYPE movable) {
  if (movable == ITEM_TYPE::NONE) return 0;
  return static_cast<std::uint8_t>(kMoves | (FlagsOf(table, movable) & (kRainbow | kCookie | kBreaker)));
}

// Item::IsSpecialPair on pair flags.
[[nodiscard]] inline bool SpecialPair(std::uint8_t dragged, std::uint8_t other) {
  if (dragged & kRainbow) return (other & (kCookie | kBreaker | kRainbow)) != 0;
  if (other & kRainbow) return (dragged & (kCookie | kBreaker)) != 0;
  return (dragged & kBreaker) && (other & kBreaker);
}

struct SearchCell {
  int color = runs::kNone;
  std::uint8_t pair = 0;
};

// Whether `cell` lies in three of `color` at right angles to the exchange (steps of `across`).
[[nodiscard, gnu::always_inline]] inline bool ThreeAcross(const int* cell, std::ptrdiff_t across, int color) {
  return (cell[-across] == color && (cell[-2 * across] == color || cell[across] == color)) ||
         (cell[across] == color && cell[2 * across] == color);
}

// Whether exchanging the colours of cell `a` and its neighbour `a + along` lines up three
// through either of them. Only the two cells change, so a run through one of them needs two
// cells of its new colour among the two on each side of it; `across` steps at right angles. The
// table has a border of two cells that offer nothing.
[[nodiscard, gnu::always_inline]] inline bool ExchangeLinesUp(const int* a, std::ptrdiff_t along,
                                                             std::ptrdiff_t across) {
  const int* b = a + along;
  const int A = *a;
  const int B = *b;
  if (A == B) {
    // The exchange changes nothing: only a run already there counts, and along the exchange
    // the two cells are two of its three.
    if (A == runs::kNone) return false;
    return a[-along] == A || b[along] == A || ThreeAcross(a, across, A) || ThreeAcross(b, across, A);
  }
  return (B != runs::kNone && ((a[-along] == B && a[-2 * along] == B) || ThreeAcross(a, across, B))) ||
         (A != runs::kNone && ((b[along] == A && b[2 * along] == A) || ThreeAcross(b, across, A)));
}

// Calls `found(move)` for each exchange that counts, from its first cell, in row-major order,
// right before down, until it returns false. `cellAt(k)` gives cell k of the row-major grid.
template <class CellAt, class Found>
void Search(int rows, int columns, const CellAt& cellAt, const Found& found) {
  if (rows <= 0 || columns <= 0) return;
  constexpr int kBorder = 2;
  const int width = columns + 2 * kBorder;
  // The thread's, kept from search to search. The border is written only when the grid's shape
  // changes: nothing else writes there.
  thread_local std::vector<int> color;
  thread_local std::vector<std::uint8_t> pair;
  thread_local int shapeRows = 0;
  thread_local int shapeColumns = 0;
  if (rows != shapeRows || columns != shapeColumns) {
    color.assign(static_cast<std::size_t>((rows + 2 * kBorder) * width), runs::kNone);
    pair.resize(static_cast<std::size_t>(rows * columns));
    shapeRows = rows;
    shapeColumns = columns;
  }
  int* const origin = color.data() + kBorder * width + kBorder;
  // Rows are read in only as far as the exchanges tried so far look, so a search that stops at
  // its first move rarely reads the whole grid.
  int filled = 0;
  const auto fillTo = [&](int end) {
    for (; filled < end; ++filled) {
      int* const line = origin + filled * width;
      for (int j = 0, k = filled * columns; j < columns; ++j, ++k) {
        const SearchCell cell = cellAt(k);
        line[j] = cell.color;
        pair[static_cast<std::size_t>(k)] = cell.pair;
      }
    }
  };

  for (int i = 0, k = 0; i < rows; ++i) {
    // An exchange down from row i looks as far as row i + 3.
    fillTo(i + 4 < rows ? i + 4 : rows);
    const int* const row = origin + i * width;
    for (int j = 0; j < columns; ++j, ++k) {
      const std::uint8_t here = pair[static_cast<std::size_t>(k)];
      if (!(here & kMoves)) continue;
      if (j + 1 < columns) {
        const std::uint8_t there = pair[static_cast<std::size_t>(k + 1)];
        if ((there & kMoves) && (SpecialPair(here, there) || ExchangeLinesUp(row + j, 1, width)) &&
            !found(SwapMove{i, j, SWAP_DIRECTION::RIGHT}))
          return;
      }
      if (i + 1 < rows) {
        const std::uint8_t there = pair[static_cast<std::size_t>(k + columns)];
        if ((there & kMoves) && (SpecialPair(here, there) || ExchangeLinesUp(row + j, width, 1)) &&
            !found(SwapMove{i, j, SWAP_DIRECTION::BOTTOM}))
          return;
      }
    }
  }
}

// Lists each exchange found from both ends.
inline void ListBothEnds(std::vector<SwapMove>& moves, const SwapMove& move) {
  moves.push_back(move);
  const bool right = move.direction == SWAP_DIRECTION::RIGHT;
  moves.push_back(right ? SwapMove{move.i, move.j + 1, SWAP_DIRECTION::LEFT}
                        : SwapMove{move.i + 1, move.j, SWAP_DIRECTION::TOP});
}

}  // namespace move_search
