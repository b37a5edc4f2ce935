#pragma once

#include "content/Enums.h"

class Item;

// The one walk that finds runs. Board::GetMatches, Node::FindMatches and the legal-move search
// each read the grid their own way (a table, the cells, a table with two cells exchanged), so
// the walk takes the colour a cell offers as a function of (row, column).
namespace runs {

// The colour no cell offers: outside the grid, empty, or a piece that cannot join.
inline constexpr int kNone = -1;

// The colour `piece` offers to a run: none while it is being destroyed, when it is not attached
// to a cell, or when Matchable rejects it.
[[nodiscard]] int ColorOf(const Item* piece);

// Cells first..last along one line through the start cell (columns of its row when `across`,
// rows of its column otherwise); empty when the start cell does not offer the colour.
struct Line {
  bool across = true;
  int first = 0;
  int last = -1;
  [[nodiscard]] int size() const { return last - first + 1; }
};

// The cells of `color` next to each other along one line through (i, j); the walk turns back at
// the first cell that does not offer the colour. Always inlined: called out of line, the board-wide
// search took three times as long.
template <class ColorAt>
[[nodiscard, gnu::always_inline]] inline Line LineThrough(const ColorAt& colorAt, int i, int j, int color,
                                                         bool across) {
  Line line{across, across ? j : i, across ? j - 1 : i - 1};
  if (color == kNone || colorAt(i, j) != color) return line;
  line.last = line.first;
  if (across) {
    while (colorAt(i, line.first - 1) == color) --line.first;
    while (colorAt(i, line.last + 1) == color) ++line.last;
  } else {
    while (colorAt(line.first - 1, j) == color) --line.first;
    while (colorAt(line.last + 1, j) == color) ++line.last;
  }
  return line;
}

// The run through (i, j) with at least `matches` cells: the row run unless `direction` is
// COLUMN, else (or when the row run is too short) the column run unless `direction` is ROW. So
// one search never joins a row and a column; empty when neither is long enough.
template <class ColorAt>
[[nodiscard, gnu::always_inline]] inline Line RunThrough(const ColorAt& colorAt, int i, int j, FIND_DIRECTION direction,
                                                        int matches) {
  const int color = colorAt(i, j);
  if (direction != FIND_DIRECTION::COLUMN) {
    const Line row = LineThrough(colorAt, i, j, color, true);
    if (row.size() >= matches) return row;
  }
  if (direction != FIND_DIRECTION::ROW) {
    const Line column = LineThrough(colorAt, i, j, color, false);
    if (column.size() >= matches) return column;
  }
  return Line{};
}

// Calls `visit(row, column)` for the cells of `line` through (i, j) in the order a run lists
// them: the start cell, then towards the left (or the top) by distance, then towards the right
// (or the bottom).
template <class Visit>
void ForEachInRunOrder(const Line& line, int i, int j, const Visit& visit) {
  if (line.size() <= 0) return;
  const int start = line.across ? j : i;
  auto at = [&](int k) { line.across ? visit(i, k) : visit(k, j); };
  at(start);
  for (int k = start - 1; k >= line.first; --k) at(k);
  for (int k = start + 1; k <= line.last; ++k) at(k);
}

}  // namespace runs
