/*
 * Rates each exchange by what it does at once and picks one, at random or by the best rating. The
 * board is copied once into a Grid; EffectOf marks on it the cells a move clears and the specials
 * it makes or sets off, TargetsServed weighs that against the open targets, and ValueOn packs the
 * result into a MoveValue. PickGreedyMove shares one Grid among its moves, so ValueOn has to leave
 * the grid as it found it. Target types and colours come from LevelLoader::instance, the amounts
 * still open from the board.
 */
#include "app/BotPolicy.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "app/HeadlessPlayer.h"
#include "board/Board.h"
#include "board/Cage.h"
#include "board/Node.h"
#include "board/Waffle.h"
#include "content/Item.h"
#include "content/LevelLoader.h"
#include "engine/Random.h"
#include "match/Runs.h"

namespace {

// The grid as the evaluation reads it, with two cells exchanged on the table only.
class Grid {
 public:
  // The pieces are copied into three arrays, so an exchange never touches the board. Cells without
  // a node or an item get an entry too, which keeps the indices regular.
  explicit Grid(const Board& board) : board_(board), rows_(board.rows()), columns_(board.columns()) {
    colors_.resize(static_cast<std::size_t>(rows_ * columns_), runs::kNone);
    types_.resize(colors_.size(), ITEM_TYPE::NONE);
    pieceColors_.resize(colors_.size(), 0);
    for (int i = 0; i < rows_; ++i)
      for (int j = 0; j < columns_; ++j) {
        const Node* node = board.GetNode(i, j);
        const Item* item = node ? node->item : nullptr;
        colors_[Index(i, j)] = runs::ColorOf(item);
        types_[Index(i, j)] = item ? item->type : ITEM_TYPE::NONE;
        pieceColors_[Index(i, j)] = item ? item->color : 0;
      }
  }

  [[nodiscard]] bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < rows_ && j < columns_; }
  // Row by row: on 9 columns, row 2, column 3 is 2 * 9 + 3 = 21. It checks nothing, so a cell that
  // may lie outside has to pass Inside first.
  [[nodiscard]] std::size_t Index(int i, int j) const { return static_cast<std::size_t>(i * columns_ + j); }
  [[nodiscard]] int ColorAt(int i, int j) const { return Inside(i, j) ? colors_[Index(i, j)] : runs::kNone; }
  [[nodiscard]] ITEM_TYPE TypeAt(int i, int j) const { return Inside(i, j) ? types_[Index(i, j)] : ITEM_TYPE::NONE; }
  // The piece's own colour, which rock candy and collectibles keep though they join no run.
  [[nodiscard]] int PieceColorAt(int i, int j) const { return Inside(i, j) ? pieceColors_[Index(i, j)] : 0; }
  // The three arrays move together, or a cell would pair one piece's type with another's colour.
  // Calling it again with the same cells undoes it.
  void Exchange(int a, int b, int c, int d) {
    std::swap(colors_[Index(a, b)], colors_[Index(c, d)]);
    std::swap(types_[Index(a, b)], types_[Index(c, d)]);
    std::swap(pieceColors_[Index(a, b)], pieceColors_[Index(c, d)]);
  }
  // Reads the real board, which Exchange does not change: good for what belongs to the cell, such
  // as its waffle or cage, but the item in it may not be the one the grid now has there.
  [[nodiscard]] const Node* NodeAt(int i, int j) const { return board_.GetNode(i, j); }
  [[nodiscard]] int rows() const { return rows_; }
  [[nodiscard]] int columns() const { return columns_; }

 private:
  const Board& board_;
  int rows_;
  int columns_;
  std::vector<int> colors_;
  std::vector<ITEM_TYPE> types_;
  std::vector<int> pieceColors_;
};

// The cells an exchange clears at once, and the specials it makes and sets off.
struct Effect {
  // One flag per cell, at Grid::Index; a cell hit by several blasts is still counted once.
  std::vector<char> cleared;
  int made = 0;
  int setOff = 0;
  int madeOfKind[4] = {0, 0, 0, 0};   // line breaker, bomb, X, rainbow
  int setOffOfKind[4] = {0, 0, 0, 0};
  bool exchanged = false;  // the grid stands exchanged until the targets are counted
};

// The index into madeOfKind and setOffOfKind, or -1 for a piece that is no special. Row and column
// breakers share index 0, as they share one target.
[[nodiscard]] int KindOf(ITEM_TYPE type) {
  if (Item::IsColumnBreaker(type) || Item::IsRowBreaker(type)) return 0;
  if (Item::IsBombBreaker(type)) return 1;
  if (Item::IsXBreaker(type)) return 2;
  if (type == ITEM_TYPE::COOKIE_RAINBOW) return 3;
  return -1;
}

// Cells outside the grid are dropped here, so the blasts can run past the edges without checks of
// their own.
void Clear(const Grid& grid, Effect& effect, int i, int j) {
  if (grid.Inside(i, j)) effect.cleared[grid.Index(i, j)] = 1;
}

// What a special caught in the clearing takes with it, one step deep.
void SetOff(const Grid& grid, Effect& effect, int i, int j, ITEM_TYPE type) {
  // A rainbow is counted but clears nothing here, since what it takes depends on its partner's
  // colour; EffectOf handles that with ClearColor.
  const int kind = KindOf(type);
  if (kind < 0) return;
  ++effect.setOff;
  ++effect.setOffOfKind[kind];
  if (Item::IsColumnBreaker(type))
    for (int r = 0; r < grid.rows(); ++r) Clear(grid, effect, r, j);
  else if (Item::IsRowBreaker(type))
    for (int c = 0; c < grid.columns(); ++c) Clear(grid, effect, i, c);
  else if (Item::IsBombBreaker(type))
    for (int r = i - 1; r <= i + 1; ++r)
      for (int c = j - 1; c <= j + 1; ++c) Clear(grid, effect, r, c);
  else if (Item::IsXBreaker(type))
    for (int d = -std::max(grid.rows(), grid.columns()); d <= std::max(grid.rows(), grid.columns()); ++d) {
      // Both diagonals through the cell. The loop spans the longer side in both directions, so
      // they reach the edges from wherever the cell lies.
      Clear(grid, effect, i + d, j + d);
      Clear(grid, effect, i + d, j - d);
    }
}

// Colour 0 stands for the whole grid, cells without a piece included.
void ClearColor(const Grid& grid, Effect& effect, int color) {
  for (int r = 0; r < grid.rows(); ++r)
    for (int c = 0; c < grid.columns(); ++c)
      if (color == 0 || grid.ColorAt(r, c) == color) Clear(grid, effect, r, c);
}

// A special pair is worked out with the grid as it stands; any other move leaves the grid
// exchanged and says so in `exchanged`. The caller has to swap it back.
[[nodiscard]] Effect EffectOf(Grid& grid, const SwapMove& move) {
  int ti = move.i, tj = move.j;
  StepCell(move.direction, ti, tj);
  Effect effect;
  effect.cleared.assign(static_cast<std::size_t>(grid.rows() * grid.columns()), 0);
  const ITEM_TYPE dragged = grid.TypeAt(move.i, move.j);
  const ITEM_TYPE other = grid.TypeAt(ti, tj);
  if (Item::IsSpecialPair(dragged, other)) {
    ++effect.made;  // a pair is worth a special of its own
    const bool draggedRainbow = dragged == ITEM_TYPE::COOKIE_RAINBOW;
    const bool otherRainbow = other == ITEM_TYPE::COOKIE_RAINBOW;
    if (draggedRainbow && otherRainbow) {
      ClearColor(grid, effect, 0);
    } else if (draggedRainbow || otherRainbow) {
      // The colour cleared is that of the rainbow's partner, whichever of the two was dragged.
      const int color = draggedRainbow ? grid.ColorAt(ti, tj) : grid.ColorAt(move.i, move.j);
      ClearColor(grid, effect, color);
      // The rainbow adds only to the counts; a special partner also blasts from its own cell, and
      // an ordinary one adds nothing.
      SetOff(grid, effect, move.i, move.j, dragged);
      SetOff(grid, effect, ti, tj, other);
    } else {
      // Both go off at the cell the drag ends on, not each at its own.
      SetOff(grid, effect, ti, tj, dragged);
      SetOff(grid, effect, ti, tj, other);
      // Two line breakers sweep both lines through the cell.
      SetOff(grid, effect, ti, tj, Item::GetRowBreaker(dragged) != ITEM_TYPE::NONE ? Item::GetRowBreaker(dragged) : dragged);
      // A special that has no line form goes off again as itself, which adds to the counts but not
      // to the cells. A bomb dragged onto a row breaker thus takes its square, the row and the
      // column.
      SetOff(grid, effect, ti, tj, Item::GetColumnBreaker(other) != ITEM_TYPE::NONE ? Item::GetColumnBreaker(other) : other);
    }
    return effect;
  }
  // The runs have to be read after the exchange, around both cells, since either piece may
  // complete one.
  grid.Exchange(move.i, move.j, ti, tj);
  auto colorAt = [&grid](int r, int c) { return grid.ColorAt(r, c); };
  for (const auto& [ci, cj] : {std::pair{move.i, move.j}, std::pair{ti, tj}}) {
    const int color = grid.ColorAt(ci, cj);
    const runs::Line across = runs::LineThrough(colorAt, ci, cj, color, true);
    const runs::Line down = runs::LineThrough(colorAt, ci, cj, color, false);
    const bool row = across.size() >= 3, column = down.size() >= 3;
    if (!row && !column) continue;
    if (row)
      for (int c = across.first; c <= across.last; ++c) Clear(grid, effect, ci, c);
    if (column)
      for (int r = down.first; r <= down.last; ++r) Clear(grid, effect, r, cj);
    // A line under three counts as 0 here, so 4 across with 2 down makes a line breaker and not a
    // crossing. Five in a line is asked first and wins over a crossing.
    const int longest = std::max(row ? across.size() : 0, column ? down.size() : 0);
    if (longest >= 5) {
      ++effect.made;
      ++effect.madeOfKind[3];
    } else if (row && column) {
      ++effect.made;
      const bool endOfRow = across.first == cj || across.last == cj;
      const bool endOfColumn = down.first == ci || down.last == ci;
      const bool edgeRow = ci == 0 || ci == grid.rows() - 1;
      // A corner, where both lines end at this cell, makes a bomb; a T or a plus makes an X,
      // except in the top or bottom row, where it is a bomb too. With the cell at row 4, column 2,
      // a row over columns 2 to 4 and a column over rows 4 to 6 give a bomb; a row over columns 1
      // to 3 gives an X.
      ++effect.madeOfKind[(endOfRow && endOfColumn) || edgeRow ? 1 : 2];
    } else if (longest == 4) {
      ++effect.made;
      ++effect.madeOfKind[0];
    }
  }
  // Specials in the cleared cells go off; the exchanged pair is read where it now stands.
  for (int r = 0; r < grid.rows(); ++r)
    for (int c = 0; c < grid.columns(); ++c)
      if (effect.cleared[grid.Index(r, c)]) SetOff(grid, effect, r, c, grid.TypeAt(r, c));
  effect.exchanged = true;
  return effect;
}

// Steps a collectible at (i, j) still has to go: down to the bottom row of a collecting column,
// with a step across counted double since only a swap that also makes a run takes it sideways;
// or to a collecting cell of its own.
[[nodiscard]] int StepsToExit(const Grid& grid, const LevelLoader& level, int i, int j) {
  // Stands for "no exit". A level without exits gives it before and after the move, so the
  // progress comes out as 0.
  int best = 1 << 20;
  // On 9 rows, a piece at row 5, column 3 with collecting column 4 has 8 - 5 + 2 * 1 = 5 steps to
  // go.
  for (const int column : level.collectibleCollectColumnMarkers)
    best = std::min(best, grid.rows() - 1 - i + 2 * std::abs(column - j));
  for (const int cell : level.collectibleCollectNodeMarkers) {
    // The marker is a row-by-row cell number: 75 on 9 columns is row 8, column 3.
    const int r = cell / grid.columns(), c = cell % grid.columns();
    // Collecting cells above the piece are passed over, as pieces only fall.
    if (r >= i) best = std::min(best, r - i + 2 * std::abs(c - j));
  }
  return best;
}

// The steps a move brings the wanted collectibles nearer their exits: the exchange may carry one,
// and each cleared cell under one lets it fall a row.
[[nodiscard]] int CollectibleProgress(const Grid& grid, const LevelLoader& level, const Effect& effect,
                                      const SwapMove& move, int wanted) {
  int ti = move.i, tj = move.j;
  StepCell(move.direction, ti, tj);
  int progress = 0;
  for (int r = 0; r < grid.rows(); ++r)
    for (int c = 0; c < grid.columns(); ++c) {
      if (!Item::IsCollectible(grid.TypeAt(r, c)) || grid.PieceColorAt(r, c) != wanted) continue;
      // On an exchanged grid the piece at (r, c) may have come from the other cell; its steps
      // before the move are counted from there.
      int fromI = r, fromJ = c;
      if (effect.exchanged && r == move.i && c == move.j) fromI = ti, fromJ = tj;
      else if (effect.exchanged && r == ti && c == tj) fromI = move.i, fromJ = move.j;
      int fall = 0;
      for (int below = r + 1; below < grid.rows(); ++below) fall += effect.cleared[grid.Index(below, c)] != 0;
      // In a collecting column of 9 rows, a piece at row 4 with two cleared cells below goes from
      // 4 steps to 2 and adds 2. One swapped a column away from its only exit, with nothing
      // cleared below, adds -2.
      progress += StepsToExit(grid, level, fromI, fromJ) - StepsToExit(grid, level, r + fall, c);
    }
  return progress;
}

// How many of the still-open targets the effect serves; collectibles count the steps they come
// nearer their exits (negative when a move takes one away).
[[nodiscard]] int TargetsServed(const Grid& grid, const Board& board, const Effect& effect, const SwapMove& move) {
  const LevelLoader* level = LevelLoader::instance;
  // Without a loader no target is known, and moves are ranked by specials and cells alone.
  if (!level) return 0;
  const TARGET_TYPE types[4] = {level->target1Type, level->target2Type, level->target3Type, level->target4Type};
  const int colors[4] = {level->target1Color, level->target2Color, level->target3Color, level->target4Color};
  const int left[4] = {board.target1Left, board.target2Left, board.target3Left, board.target4Left};
  auto cleared = [&](int r, int c) { return grid.Inside(r, c) && effect.cleared[grid.Index(r, c)] != 0; };
  // An ordinary piece cleared next to an obstacle damages it; a rock candy only by its own colour.
  auto ordinary = [&](int r, int c) {
    const ITEM_TYPE type = grid.TypeAt(r, c);
    return Item::IsCookie(type) || Item::IsBreaker(type) || type == ITEM_TYPE::COOKIE_RAINBOW;
  };
  // Looks at the four side neighbours, not the diagonals; colour 0 accepts a piece of any colour.
  auto hitBeside = [&](int r, int c, int color) {
    for (const auto& [dr, dc] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
      const int nr = r + dr, nc = c + dc;
      if (cleared(nr, nc) && ordinary(nr, nc) && (color == 0 || grid.PieceColorAt(nr, nc) == color)) return true;
    }
    return false;
  };
  int served = 0;
  for (int t = 0; t < 4; ++t) {
    // A target already met adds nothing, so it no longer draws moves.
    if (types[t] == TARGET_TYPE::NONE || left[t] <= 0) continue;
    if (types[t] == TARGET_TYPE::COLLECTIBLE) {
      served += CollectibleProgress(grid, *level, effect, move, colors[t]);
      continue;
    }
    int count = 0;
    switch (types[t]) {
      // Setting a breaker off counts double against making one: a move that does both once scores
      // 3, before the cap by what is left.
      case TARGET_TYPE::COLUMN_ROW_BREAKER: count = 2 * effect.setOffOfKind[0] + effect.madeOfKind[0]; break;
      case TARGET_TYPE::BOMB_BREAKER: count = 2 * effect.setOffOfKind[1] + effect.madeOfKind[1]; break;
      case TARGET_TYPE::X_BREAKER: count = 2 * effect.setOffOfKind[2] + effect.madeOfKind[2]; break;
      case TARGET_TYPE::RAINBOW: count = 2 * effect.setOffOfKind[3] + effect.madeOfKind[3]; break;
      default:
        for (int r = 0; r < grid.rows(); ++r)
          for (int c = 0; c < grid.columns(); ++c) {
            const Node* node = grid.NodeAt(r, c);
            if (!node) continue;
            const ITEM_TYPE type = grid.TypeAt(r, c);
            switch (types[t]) {
              case TARGET_TYPE::COOKIE:
                count += cleared(r, c) && grid.ColorAt(r, c) == colors[t] && Item::IsCookie(type);
                break;
              // One for each cell, however many layers the waffle has.
              case TARGET_TYPE::WAFFLE: count += cleared(r, c) && node->waffle && node->waffle->type != WAFFLE_TYPE::NONE; break;
              case TARGET_TYPE::CAGE: count += cleared(r, c) && node->cage && node->cage->type != CAGE_TYPE::NONE; break;
              case TARGET_TYPE::MARSHMALLOW: count += Item::IsMarshmallow(type) && (cleared(r, c) || hitBeside(r, c, 0)); break;
              case TARGET_TYPE::CHOCOLATE: count += Item::IsChocolate(type) && (cleared(r, c) || hitBeside(r, c, 0)); break;
              case TARGET_TYPE::ROCK_CANDY:
                count += Item::IsRockCandy(type) && (cleared(r, c) || hitBeside(r, c, grid.PieceColorAt(r, c)));
                break;
              // Gingerbread goes only as a cookie does, in a run or a blast.
              case TARGET_TYPE::GINGERBREAD: count += Item::IsGingerbread(type) && cleared(r, c); break;
              default: break;
            }
          }
        break;
    }
    // No credit beyond what is open: five cookies cleared with two left serve 2. Collectible steps
    // skip this cap.
    served += std::min(count, left[t]);
  }
  return served;
}

}  // namespace

const char* NameOf(BotPolicy policy) {
  switch (policy) {
    case BotPolicy::RANDOM: return "random";
    case BotPolicy::GREEDY: return "greedy";
    case BotPolicy::SEARCH: return "search";
  }
  return "random";
}

bool ParseBotPolicy(const std::string& name, BotPolicy& out) {
  // Compares with NameOf, so the names read and the names printed cannot drift apart. `out` is
  // left alone when nothing matches.
  for (const BotPolicy policy : {BotPolicy::RANDOM, BotPolicy::GREEDY, BotPolicy::SEARCH})
    if (name == NameOf(policy)) {
      out = policy;
      return true;
    }
  return false;
}

bool MoveValue::operator<(const MoveValue& other) const {
  // Each field counts only when those before it are equal: 2 targets and no special beat 1 target
  // and 5 specials.
  return std::tie(targets, specials, cleared, depth) < std::tie(other.targets, other.specials, other.cleared, other.depth);
}

namespace {

[[nodiscard]] MoveValue ValueOn(Grid& grid, const Board& board, const SwapMove& move) {
  const Effect effect = EffectOf(grid, move);
  MoveValue value;
  // Has to run before the grid is swapped back, since it reads the pieces where the move puts
  // them.
  value.targets = TargetsServed(grid, board, effect, move);
  value.specials = effect.made + effect.setOff;
  value.cleared = static_cast<int>(std::count(effect.cleared.begin(), effect.cleared.end(), 1));
  // Sums the row numbers of the cleared cells: three in row 6 give 18, three in row 1 give 3.
  for (int r = 0; r < grid.rows(); ++r)
    for (int c = 0; c < grid.columns(); ++c) value.depth += effect.cleared[grid.Index(r, c)] ? r : 0;
  // A special pair never exchanged the grid; swapping here regardless would spoil it for the next
  // move.
  if (effect.exchanged) {
    int ti = move.i, tj = move.j;
    StepCell(move.direction, ti, tj);
    grid.Exchange(move.i, move.j, ti, tj);
  }
  return value;
}

}  // namespace

MoveValue ValueOf(const Board& board, const SwapMove& move) {
  Grid grid(board);
  return ValueOn(grid, board, move);
}

// `moves` must not be empty, as there would be nothing to draw; the same holds for PickGreedyMove,
// which ends here.
SwapMove PickRandomMove(const std::vector<SwapMove>& moves, engine::Random& picker) {
  return moves[static_cast<std::size_t>(picker.Range(0, static_cast<int>(moves.size())))];
}

SwapMove PickGreedyMove(const Board& board, const std::vector<SwapMove>& moves, engine::Random& picker) {
  std::vector<SwapMove> best;
  MoveValue bestValue;
  Grid grid(board);
  for (const SwapMove& move : moves) {
    const MoveValue value = ValueOn(grid, board, move);
    // A move may set a target back, so the first move is the mark to beat, not a zero.
    if (best.empty() || bestValue < value) {
      bestValue = value;
      best.clear();
    }
    // Also takes in the move that has just set the new best, so `best` holds every move equal to
    // the top value so far.
    if (value == bestValue) best.push_back(move);
  }
  return PickRandomMove(best, picker);
}
