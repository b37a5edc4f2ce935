/*
 * Checks that a tutorial's script and level layout fit the swaps it teaches, and returns each
 * problem as a sentence. TutorialLevelFaults compares script and gates first, then reads the
 * layout into a Grid that records only what is certain before play, and plays the gates on it in
 * order: swap, look for runs, add up what is cleared, and mark the disturbed cells as unknown.
 * Each gate is therefore judged on what the earlier ones left behind. A gate that cannot be played
 * as taught ends the check, while milder faults are collected and the check goes on.
 */
#include "app/TutorialLint.h"

#include <algorithm>
#include <map>

#include "content/Item.h"
#include "content/LevelData.h"
#include "match/TutorialGates.h"
#include "screens/TutorialScript.h"

namespace {

// What the layout says a cell will hold, as far as a taught swap can count on it.
enum class Known { NOTHING, UNKNOWN, COOKIE, BLOCK };

// UNKNOWN covers random cookies, other matchable items and whatever a clearing has disturbed;
// BLOCK is an item that cannot be matched. Only a COOKIE has a colour, and the 0 in the others
// keeps them out of every run.
struct Cell {
  Known known = Known::NOTHING;
  int color = 0;        // for a COOKIE
  bool movable = false;  // a caged cookie matches but does not move
  bool marshmallow = false;
};

// Cells are stored row by row, with i counting rows down from the top and j counting columns: on a
// board 9 wide, cell 20 is row 2, column 2. At does no bounds check, so a position that may lie
// off the board goes through Inside first.
struct Grid {
  int width = 0;
  int height = 0;
  std::vector<Cell> cells;

  [[nodiscard]] bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < height && j < width; }
  [[nodiscard]] const Cell& At(int i, int j) const { return cells[static_cast<std::size_t>(i * width + j)]; }
  [[nodiscard]] Cell& At(int i, int j) { return cells[static_cast<std::size_t>(i * width + j)]; }
  [[nodiscard]] int ColorAt(int i, int j) const {
    return Inside(i, j) && At(i, j).known == Known::COOKIE ? At(i, j).color : 0;
  }
};

// The cells are in order along the line, so the first and last are the run's two ends; CanGrow
// relies on this.
struct Run {
  std::vector<int> cells;
  bool row = false;
};

// A layer list shorter than the board counts as NONE for the cells it lacks. Cells with no tile, a
// pass-through tile or no item stay NOTHING.
Grid Read(const LevelData& level) {
  Grid grid;
  grid.width = level.column;
  grid.height = level.row;
  grid.cells.resize(static_cast<std::size_t>(level.column * level.row));
  for (std::size_t n = 0; n < grid.cells.size(); ++n) {
    Cell& cell = grid.cells[n];
    const TILE_TYPE tile = n < level.tileLayerData.size() ? level.tileLayerData[n] : TILE_TYPE::NONE;
    const ITEM_TYPE item = n < level.itemLayerData.size() ? level.itemLayerData[n] : ITEM_TYPE::NONE;
    const bool caged = n < level.cageLayerData.size() && level.cageLayerData[n] != CAGE_TYPE::NONE;
    if (tile == TILE_TYPE::NONE || tile == TILE_TYPE::PASS_THROUGH || item == ITEM_TYPE::NONE) continue;
    // The random cookie is kept out here even if it counts as a cookie, because its colour is not
    // settled by the layout; it becomes UNKNOWN in the next branch.
    if (Item::IsCookie(item) && item != ITEM_TYPE::COOKIE_RAMDOM) {
      cell = {Known::COOKIE, Item::ColorOf(item), !caged, false};
    } else if (item == ITEM_TYPE::COOKIE_RAMDOM || Item::Matchable(item)) {
      cell = {Known::UNKNOWN, 0, !caged && Item::MovableType(item), false};
    } else {
      cell = {Known::BLOCK, 0, false, Item::IsMarshmallow(item)};
    }
  }
  return grid;
}

// Every run of three or more fixed cookies of one colour, along rows then columns.
std::vector<Run> Runs(const Grid& grid) {
  std::vector<Run> runs;
  for (int pass = 0; pass < 2; ++pass) {
    const bool row = pass == 0;
    const int lines = row ? grid.height : grid.width;
    const int length = row ? grid.width : grid.height;
    for (int line = 0; line < lines; ++line) {
      // Jumps from one stretch to the next, so a run is reported once at its full length: colours
      // 1 1 1 1 2 give one run of four, not two of three. A cell without a fixed colour is a
      // stretch of one. Pieces meeting in an L or a T come out as two runs, one from each pass.
      for (int start = 0; start < length;) {
        const int i = row ? line : start, j = row ? start : line;
        const int color = grid.ColorAt(i, j);
        int end = start + 1;
        while (end < length && color > 0 && grid.ColorAt(row ? line : end, row ? end : line) == color) ++end;
        if (color > 0 && end - start >= 3) {
          Run run{{}, row};
          for (int k = start; k < end; ++k) run.cells.push_back(row ? line * grid.width + k : k * grid.width + line);
          runs.push_back(run);
        }
        start = end;
      }
    }
  }
  return runs;
}

// A random piece next to either end of the run, along its line, could lengthen it.
bool CanGrow(const Grid& grid, const Run& run) {
  // For a row run in cells 20 to 22 on a board 9 wide, the cells tested are (2,1) and (2,5).
  // Either may be off the board, as when the run starts in column 0, so the lambda asks Inside
  // before reading.
  const int first = run.cells.front(), last = run.cells.back();
  const int di = run.row ? 0 : 1, dj = run.row ? 1 : 0;
  const int beforeI = first / grid.width - di, beforeJ = first % grid.width - dj;
  const int afterI = last / grid.width + di, afterJ = last % grid.width + dj;
  const auto unknown = [&](int i, int j) { return grid.Inside(i, j) && grid.At(i, j).known == Known::UNKNOWN; };
  return unknown(beforeI, beforeJ) || unknown(afterI, afterJ);
}

std::string CellName(const Grid& grid, int cell) {
  return "cell " + std::to_string(cell) + " (" + std::to_string(cell / grid.width) + "," +
         std::to_string(cell % grid.width) + ")";
}

// Where cell a's neighbour lies in `direction`, or -1 off the board.
int Neighbour(const Grid& grid, int cell, SWAP_DIRECTION direction) {
  // Works on row and column, not on the index, so that a step cannot wrap round an edge: left of
  // cell 9 on a board 9 wide is off the board, not cell 8.
  int i = cell / grid.width, j = cell % grid.width;
  switch (direction) {
    case SWAP_DIRECTION::TOP: --i; break;
    case SWAP_DIRECTION::BOTTOM: ++i; break;
    case SWAP_DIRECTION::LEFT: --j; break;
    case SWAP_DIRECTION::RIGHT: ++j; break;
    case SWAP_DIRECTION::NONE: return -1;
  }
  return grid.Inside(i, j) ? i * grid.width + j : -1;
}

// The run's pieces go, a marshmallow beside them breaks, and what stood above in those columns
// falls by an amount the refill decides: none of it can be counted on any more.
void Clear(Grid& grid, const Run& run) {
  // Each changed column is disturbed from its lowest changed row up to the top. A row run in row
  // 4, columns 2 to 4, with a marshmallow under its middle at (5,3), reaches down to row 4 in
  // columns 2 and 4 and to row 5 in column 3.
  std::map<int, int> lowest;  // column → lowest row that changed
  const auto touch = [&](int i, int j) { lowest[j] = std::max(lowest.count(j) ? lowest[j] : -1, i); };
  for (int cell : run.cells) {
    const int i = cell / grid.width, j = cell % grid.width;
    touch(i, j);
    const int around[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
    for (const auto& at : around)
      if (grid.Inside(at[0], at[1]) && grid.At(at[0], at[1]).marshmallow) touch(at[0], at[1]);
  }
  for (const auto& [j, bottom] : lowest)
    for (int i = 0; i <= bottom; ++i) {
      Cell& cell = grid.At(i, j);
      // Empty cells and other blocks keep their state. A later gate that uses a cell made UNKNOWN
      // here is refused, since its cookie can no longer be foretold.
      if (cell.known == Known::COOKIE || (cell.known == Known::BLOCK && cell.marshmallow))
        cell = {Known::UNKNOWN, 0, true, false};
    }
}

// A bound on how far the pieces cleared so far can bring each target: a cleared cookie counts for
// its colour and takes a layer of the waffle or the cage on its cell; an obstacle beside it takes a hit.
bool TargetsMet(const LevelData& level, const std::vector<int>& clearedCells, const std::vector<int>& colours) {
  const auto item = [&](std::size_t n) { return n < level.itemLayerData.size() ? level.itemLayerData[n] : ITEM_TYPE::NONE; };
  std::vector<int> touched;  // obstacles beside the cleared cells, each once per clearing
  std::map<int, int> byColour;
  int waffles = 0, cages = 0;
  for (int colour : colours) byColour[colour] += 1;
  for (int cell : clearedCells) {
    const auto n = static_cast<std::size_t>(cell);
    if (n < level.waffleLayerData.size() && level.waffleLayerData[n] != WAFFLE_TYPE::NONE) ++waffles;
    if (n < level.cageLayerData.size() && level.cageLayerData[n] != CAGE_TYPE::NONE) ++cages;
    const int i = cell / level.column, j = cell % level.column;
    const int around[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
    for (const auto& at : around)
      if (at[0] >= 0 && at[1] >= 0 && at[0] < level.row && at[1] < level.column) touched.push_back(at[0] * level.column + at[1]);
  }
  // Counts hits, not obstacles: one that stands beside cells cleared in two different steps counts
  // twice. Items are looked up in the original layout, so an obstacle that an earlier step already
  // broke still counts, which keeps the figure an upper bound.
  const auto beside = [&](bool (*is)(ITEM_TYPE)) {
    int count = 0;
    for (int cell : touched) count += is(item(static_cast<std::size_t>(cell))) ? 1 : 0;
    return count;
  };
  const TARGET_TYPE types[4] = {level.target1Type, level.target2Type, level.target3Type, level.target4Type};
  const int amounts[4] = {level.target1Amount, level.target2Amount, level.target3Amount, level.target4Amount};
  const int colors[4] = {level.target1Color, level.target2Color, level.target3Color, level.target4Color};
  bool any = false;
  for (int k = 0; k < 4; ++k) {
    int reach = 0;
    switch (types[k]) {
      // Continues the loop over the targets, not just the switch, so an unused slot does not set
      // any. A level with no targets at all thus returns false.
      case TARGET_TYPE::NONE: continue;
      case TARGET_TYPE::COOKIE: reach = byColour.count(colors[k]) ? byColour[colors[k]] : 0; break;
      case TARGET_TYPE::WAFFLE: reach = waffles; break;
      case TARGET_TYPE::CAGE: reach = cages; break;
      case TARGET_TYPE::MARSHMALLOW: reach = beside(&Item::IsMarshmallow); break;
      case TARGET_TYPE::CHOCOLATE: reach = beside(&Item::IsChocolate); break;
      case TARGET_TYPE::ROCK_CANDY: reach = beside(&Item::IsRockCandy); break;
      case TARGET_TYPE::GINGERBREAD: reach = beside(&Item::IsGingerbread); break;
      default: break;  // a run of three makes no special and brings nothing down
    }
    any = true;
    // One target out of reach settles it. If the only target is six cookies of one colour, a first
    // step clearing three gives false, and a second clearing three more of that colour gives true.
    if (reach < amounts[k]) return false;
  }
  return any;
}

// Checks the match both ways: every taught swap needs a GATE step, and every GATE step needs a
// taught swap. Steps count from 1, so step n is script[n - 1], and the length is compared first to
// keep that index inside the script.
void CheckScript(int number, const std::vector<TutorialStep>& script, std::vector<std::string>& faults) {
  const int steps = static_cast<int>(script.size());
  for (const TutorialGate& gate : TutorialGatesOf(number))
    if (gate.step > steps || script[static_cast<std::size_t>(gate.step - 1)].kind != TutorialStepKind::GATE)
      faults.push_back("tutorial step " + std::to_string(gate.step) + " teaches a swap but does not leave only its two cells open");
  for (int step = 1; step <= steps; ++step) {
    const TutorialStepKind kind = script[static_cast<std::size_t>(step - 1)].kind;
    if (kind == TutorialStepKind::GATE && !FindTutorialGate(number, step))
      faults.push_back("tutorial step " + std::to_string(step) + " opens cells but teaches no swap");
  }
  if (steps > 0 && script.back().kind != TutorialStepKind::OPEN)
    faults.push_back("the last tutorial step does not leave the board open");
}

}  // namespace

std::vector<std::string> TutorialLevelFaults(const LevelData& level, int number) {
  std::vector<std::string> faults;
  const std::vector<TutorialGate> gates = TutorialGatesOf(number);
  CheckScript(number, TutorialScript(number), faults);
  // Script faults are returned even when there is no gate to play or the board has no size.
  if (gates.empty() || level.column <= 0 || level.row <= 0) return faults;

  Grid grid = Read(level);
  // Does not end the check; a run that is still standing after the first swap will be counted
  // along with the taught one.
  if (!Runs(grid).empty()) faults.push_back("fixed cookies stand in a run before the tutorial starts");
  std::vector<int> clearedCells;
  std::vector<int> clearedColours;
  for (const TutorialGate& gate : gates) {
    const std::string step = "tutorial step " + std::to_string(gate.step) + ": ";
    const int cells = grid.width * grid.height;
    // The range test comes first because both numbers index the grid below. The two directions
    // must agree: if cell 20 goes right to 21, then 21 must go left to 20.
    if (gate.cellA < 0 || gate.cellA >= cells || gate.cellB < 0 || gate.cellB >= cells ||
        Neighbour(grid, gate.cellA, gate.directionA) != gate.cellB ||
        Neighbour(grid, gate.cellB, gate.directionB) != gate.cellA) {
      faults.push_back(step + "cells " + std::to_string(gate.cellA) + " and " + std::to_string(gate.cellB) +
                       " are not neighbours on a board " + std::to_string(grid.width) + " wide");
      return faults;
    }
    Cell& a = grid.cells[static_cast<std::size_t>(gate.cellA)];
    Cell& b = grid.cells[static_cast<std::size_t>(gate.cellB)];
    // A flag instead of an immediate return, so that both cells are reported when neither can be
    // used.
    bool usable = true;
    for (const auto& [cell, at] : {std::pair{&a, gate.cellA}, std::pair{&b, gate.cellB}})
      if (cell->known != Known::COOKIE || !cell->movable) {
        faults.push_back(step + CellName(grid, at) + " does not hold a fixed cookie that can move");
        usable = false;
      }
    if (!usable) return faults;
    if (a.color == b.color) {
      faults.push_back(step + "the swap exchanges two cookies of one colour");
      return faults;
    }
    // a and b refer to cells inside the grid, so this plays the move on the grid itself, and the
    // search for runs below sees the board after the swap.
    std::swap(a, b);
    const std::vector<Run> runs = Runs(grid);
    const auto through = [&](const Run& run) {
      return std::find(run.cells.begin(), run.cells.end(), gate.cellA) != run.cells.end() ||
             std::find(run.cells.begin(), run.cells.end(), gate.cellB) != run.cells.end();
    };
    // The result must be certain, so only a single plain run of three passes. A line of four fails
    // on length, an L or T shape fails as two runs, and a run elsewhere fails for not passing
    // through a swapped cell.
    if (runs.size() != 1 || !through(runs[0]) || runs[0].cells.size() != 3) {
      faults.push_back(step + "the swap lines up " + std::to_string(runs.size()) +
                       (runs.size() == 1 ? " run of " + std::to_string(runs[0].cells.size()) : " runs") +
                       " of fixed cookies, not one run of three through a swapped cell");
      return faults;
    }
    if (CanGrow(grid, runs[0])) faults.push_back(step + "a random piece beside the run could lengthen it");
    // Colours are read before Clear resets them to 0. Both lists grow across the gates, so the
    // targets are measured against all the swaps taught so far.
    for (int cell : runs[0].cells) {
      clearedCells.push_back(cell);
      clearedColours.push_back(grid.cells[static_cast<std::size_t>(cell)].color);
    }
    if (TargetsMet(level, clearedCells, clearedColours)) faults.push_back(step + "the taught swaps could meet every target");
    Clear(grid, runs[0]);
  }
  return faults;
}
