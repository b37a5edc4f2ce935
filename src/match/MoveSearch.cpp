/*
 * Answers which exchanges count on a plain table of cells, and supplies the per-type flags that
 * the search and the special-pair test both read. The flags come from the item type tests, so pair
 * rules are decided on bits rather than repeated calls.
 */
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/Item.h"
#include "content/ItemTypes.h"
#include "match/LegalMoves.h"
#include "match/MoveSearch_private.h"
#include "match/Runs.h"

// Kept apart from the board so that a level file's opening position can be searched before any
// board exists.

const std::uint8_t* move_search::TypeFlagTable() {
  // Filled on the first call only; the static storage keeps the returned pointer valid for later
  // callers.
  static const std::array<std::uint8_t, kItemTypeCount> table = [] {
    std::array<std::uint8_t, kItemTypeCount> flags{};
    for (int value = 0; value < kItemTypeCount; ++value) {
      const auto type = static_cast<ITEM_TYPE>(value);
      std::uint8_t f = 0;
      if (Item::Matchable(type)) f |= kMatchable;
      if (Item::MovableType(type)) f |= kMovableType;
      if (type == ITEM_TYPE::COOKIE_RAINBOW) f |= kRainbow;
      if (Item::IsCookie(type)) f |= kCookie;
      if (Item::IsBreaker(type)) f |= kBreaker;
      flags[static_cast<std::size_t>(value)] = f;
    }
    return flags;
  }();
  return table.data();
}

bool Item::IsSpecialPair(ITEM_TYPE dragged, ITEM_TYPE other) {
  // These are raw type flags without kMoves, so whether either piece can move plays no part here.
  const std::uint8_t* table = move_search::TypeFlagTable();
  return move_search::SpecialPair(move_search::FlagsOf(table, dragged), move_search::FlagsOf(table, other));
}

namespace {
template <class Found>
void SearchTable(const std::vector<MoveCell>& cells, int columns, const Found& found) {
  // Division drops an incomplete last row: 10 cells at 4 columns give 2 rows, and cells 8 and 9
  // are never read. Zero or negative columns give no rows, which ends the search at once.
  const int rows = columns > 0 ? static_cast<int>(cells.size()) / columns : 0;
  const std::uint8_t* table = move_search::TypeFlagTable();
  move_search::Search(
      rows, columns,
      [&](int k) {
        const MoveCell& cell = cells[static_cast<std::size_t>(k)];
        return move_search::SearchCell{cell.color, move_search::PairFlags(table, cell.movable)};
      },
      found);
}
}  // namespace

std::vector<SwapMove> LegalMoves(const std::vector<MoveCell>& cells, int columns) {
  std::vector<SwapMove> moves;
  SearchTable(cells, columns, [&moves](const SwapMove& move) {
    move_search::ListBothEnds(moves, move);
    return true;
  });
  return moves;
}

bool HasLegalMove(const std::vector<MoveCell>& cells, int columns) {
  bool any = false;
  SearchTable(cells, columns, [&any](const SwapMove&) {
    any = true;
    return false;
  });
  return any;
}
