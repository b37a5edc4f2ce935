#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

using Grid = std::vector<std::vector<std::string>>;

Grid Cells(const std::string& picture) {
  Grid grid;
  std::istringstream lines(picture);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string word; words >> word;) row.push_back(word);
    if (!row.empty()) grid.push_back(row);
  }
  return grid;
}

std::string Picture(const Grid& grid) {
  std::string text;
  for (const std::vector<std::string>& row : grid) {
    for (std::size_t j = 0; j < row.size(); ++j) text += (j ? " " : "") + row[j];
    text += "\n";
  }
  return text;
}

// "_" becomes a cookie that never lines up with anything however the columns fall: even columns
// alternate blue and green down the column, odd ones orange and purple. Red and yellow are left
// for the shapes under test.
std::string Filled(const std::string& picture) {
  Grid grid = Cells(picture);
  for (std::size_t i = 0; i < grid.size(); ++i)
    for (std::size_t j = 0; j < grid[i].size(); ++j)
      if (grid[i][j] == "_") grid[i][j] = j % 2 == 0 ? (i % 2 == 0 ? "b" : "g") : (i % 2 == 0 ? "o" : "p");
  return Picture(grid);
}

bool IsSpecial(ITEM_TYPE type) { return type == ITEM_TYPE::COOKIE_RAINBOW || Item::IsBreaker(type); }

class SpecialCreation : public GameFixture {
 protected:
  // Every rainbow and breaker on the board in reading order, as "token@row,column".
  [[nodiscard]] std::string Specials() const {
    std::string text;
    for (int i = 0; i < board().rows(); ++i)
      for (int j = 0; j < board().columns(); ++j)
        if (const Item* piece = PieceAt(i, j); piece && IsSpecial(piece->type))
          text += (text.empty() ? "" : " ") + TokenOf(piece->type) + "@" + std::to_string(i) + "," + std::to_string(j);
    return text;
  }
  // Only the kinds, sorted: where a piece falls to depends on the shape's orientation.
  [[nodiscard]] std::string SpecialKinds() const {
    std::vector<std::string> kinds;
    for (const Node* node : board().nodes)
      if (node->item && IsSpecial(node->item->type)) kinds.push_back(TokenOf(node->item->type));
    std::sort(kinds.begin(), kinds.end());
    std::string text;
    for (const std::string& kind : kinds) text += (text.empty() ? "" : " ") + kind;
    return text;
  }
};

struct Made {
  const char* name;
  const char* pieces;  // "_" for a filler cookie; a closed top row, so nothing refills
  int i;
  int j;
  SWAP_DIRECTION swipe;
  const char* specials;  // where they stand once everything has fallen
};

// The swap rule marks the piece that lands in a four or five, with a breaker across the swap;
// runs that fall into place get theirs from the run: a four its leftmost or top cell, a five its
// third cell from the left or its top cell, a crossing its crossing cell.
const Made kMade[] = {
    {"a row of four by a vertical swap: column breaker where the piece lands",
     R"(#  #  #  #  #  #  #
        _  _  _  _  _  _  _
        _  _  _  _  _  _  _
        _  _  _  _  _  _  _
        r  r  y  r  _  _  _
        _  _  r  _  _  _  _
        _  _  _  _  _  _  _)",
     5, 2, SWAP_DIRECTION::TOP, "r|@4,2"},
    {"a column of four by a horizontal swap: row breaker, which falls into the run's bottom cell",
     R"(#  #  #  #  #  #  #
        _  _  _  _  _  _  _
        _  _  _  r  _  _  _
        _  _  _  r  _  _  _
        _  _  _  y  r  _  _
        _  _  _  r  _  _  _
        _  _  _  _  _  _  _)",
     4, 4, SWAP_DIRECTION::LEFT, "r-@5,3"},
    {"a row of five by a swap: rainbow where the piece lands",
     R"(#  #  #  #  #  #  #
        _  _  _  _  _  _  _
        _  _  _  _  _  _  _
        _  _  _  _  _  _  _
        r  r  y  r  r  _  _
        _  _  r  _  _  _  _
        _  _  _  _  _  _  _)",
     5, 2, SWAP_DIRECTION::TOP, "*@4,2"},
    {"a column of five by a swap: rainbow",
     R"(#  #  #  #  #  #  #
        _  _  _  r  _  _  _
        _  _  _  r  _  _  _
        _  _  _  y  r  _  _
        _  _  _  r  _  _  _
        _  _  _  r  _  _  _
        _  _  _  _  _  _  _)",
     3, 4, SWAP_DIRECTION::LEFT, "*@5,3"},
    {"both cells make four: the swap marks the dragged piece, the other four marks its top cell",
     R"(#  #  #  #  #  #  #
        _  _  _  _  _  _  _
        _  _  _  r  y  _  _
        _  _  _  r  y  _  _
        _  _  _  y  r  _  _
        _  _  _  r  y  _  _
        _  _  _  _  _  _  _)",
     4, 4, SWAP_DIRECTION::LEFT, "r-@5,3 y-@5,4"},
    {"five where the piece lands and four in the other cell: the swap marks the four",
     R"(#  #  #  #  #  #  #
        _  _  _  r  y  _  _
        _  _  _  r  y  _  _
        _  _  _  y  r  _  _
        _  _  _  r  y  _  _
        _  _  _  r  _  _  _
        _  _  _  _  _  _  _)",
     3, 4, SWAP_DIRECTION::LEFT, "y-@4,4 *@5,3"},
    {"three where the piece lands and five in the other cell: the other gets the rainbow",
     R"(#  #  #  #  #  #  #
        _  _  _  _  y  _  _
        _  _  _  _  y  _  _
        _  r  r  y  r  _  _
        _  _  _  _  y  _  _
        _  _  _  _  y  _  _
        _  _  _  _  _  _  _)",
     3, 4, SWAP_DIRECTION::LEFT, "*@5,4"},
    {"a row of four that falls into place: column breaker on its leftmost cell",
     R"(#  #  #  #  #  #  #
        _  _  _  _  _  _  _
        _  _  _  _  _  _  _
        _  _  r  r  _  _  _
        r  r  y  y  _  _  _
        _  _  _  _  y  _  _
        _  _  _  _  _  _  _)",
     5, 4, SWAP_DIRECTION::TOP, "r|@4,0"},
    {"a column of four that falls into place: row breaker on its top cell",
     R"(#  #  #  #  #  #  #
        _  _  r  _  _  _  _
        _  _  r  _  _  _  _
        _  y  y  _  _  _  _
        _  _  r  y  _  _  _
        _  _  r  _  _  _  _
        _  _  _  _  _  _  _)",
     4, 3, SWAP_DIRECTION::TOP, "r-@5,2"},
    {"a row of five that falls into place: rainbow on its third cell",
     R"(#  #  #  #  #  #  #
        _  _  r  _  _  _  _
        _  y  _  _  _  _  _
        _  _  y  _  _  _  _
        r  r  y  r  r  _  _
        _  _  _  _  _  _  _
        _  _  _  _  _  _  _)",
     2, 1, SWAP_DIRECTION::RIGHT, "*@4,2"},
    {"an L: bomb breaker at the corner",
     R"(#  #  #  #  #  #  #
        _  _  _  _  _  _  _
        _  _  r  _  _  _  _
        _  _  r  _  _  _  _
        r  r  y  _  _  _  _
        _  _  r  _  _  _  _
        _  _  _  _  _  _  _)",
     5, 2, SWAP_DIRECTION::TOP, "r+@4,2"},
    {"a T: X breaker at the crossing",
     R"(#  #  #  #  #  #  #
        _  _  _  _  _  _  _
        _  _  r  _  _  _  _
        _  r  y  r  _  _  _
        _  _  r  _  _  _  _
        _  _  r  _  _  _  _
        _  _  _  _  _  _  _)",
     2, 2, SWAP_DIRECTION::BOTTOM, "rx@5,2"},
    {"a cross that falls into place: X breaker at the centre",
     R"(#  #  #  #  #  #  #
        _  _  _  _  _  _  _
        _  _  r  _  _  _  _
        _  _  r  r  _  _  _
        _  r  y  y  _  _  _
        _  _  r  _  y  _  _
        _  _  _  _  _  _  _)",
     5, 4, SWAP_DIRECTION::TOP, "rx@5,2"},
    // The shapes below stand ready on the board; a run of yellows made at the side starts the
    // resolution, whose first pass takes them together.
    {"a T with a stem of four below its crossing: X breaker at the crossing",
     R"(#  #  #  #  #  #  #
        _  _  _  _  _  _  _
        _  r  r  r  _  _  y
        _  _  r  _  _  _  y
        _  _  r  _  _  y  _
        _  _  r  _  _  _  _
        _  _  _  _  _  _  _)",
     4, 5, SWAP_DIRECTION::RIGHT, "rx@5,2"},
    {"a T with a stem of four above its crossing: X breaker at the crossing",
     R"(#  #  #  #  #  #  #
        _  _  r  _  _  _  y
        _  _  r  _  _  _  y
        _  _  r  _  _  y  _
        _  r  r  r  _  _  _
        _  _  _  _  _  _  _
        _  _  _  _  _  _  _)",
     3, 5, SWAP_DIRECTION::RIGHT, "rx@4,2"},
    {"a T with its crossing in the last row: bomb breaker",
     R"(#  #  #  #  #  #  #
        _  _  _  _  _  _  _
        _  _  _  _  _  _  y
        _  _  _  _  _  _  y
        _  _  r  _  _  y  _
        _  _  r  _  _  _  _
        _  r  r  r  _  _  _)",
     4, 5, SWAP_DIRECTION::RIGHT, "r+@6,2"},
    {"an L with its corner in the last row, made by a swap: bomb breaker",
     R"(#  #  #  #  #  #  #
        _  _  _  _  _  _  _
        _  _  _  _  _  _  _
        _  _  _  _  _  _  _
        _  _  r  _  _  _  _
        _  _  r  _  _  _  _
        _  r  y  r  r  _  _)",
     6, 1, SWAP_DIRECTION::RIGHT, "r+@6,2"},
    {"two separate runs of three make nothing",
     R"(#  #  #  #  #  #  #
        _  _  _  _  _  _  _
        _  _  _  _  _  _  _
        _  _  _  _  _  _  _
        r  r  y  _  _  _  _
        y  y  r  _  _  _  _
        _  _  _  _  _  _  _)",
     5, 2, SWAP_DIRECTION::TOP, ""},
    {"a gingerbread on the cell a four marks makes nothing",
     R"(#  #  #  #  #  #  #
        _  _  _  _  _  _  _
        _  _  _  _  _  _  _
        _  _  r  r  _  _  _
        Jr r  y  y  _  _  _
        _  _  _  _  y  _  _
        _  _  _  _  _  _  _)",
     5, 4, SWAP_DIRECTION::TOP, ""},
};

TEST_F(SpecialCreation, EachShapeLeavesItsSpecialInItsCell) {
  for (const Made& c : kMade) {
    SCOPED_TRACE(c.name);
    Open(Filled(c.pieces));
    Swipe(c.i, c.j, c.swipe);
    EXPECT_EQ(board().moveLeft, 29);
    EXPECT_EQ(Specials(), c.specials);
  }
}

TEST_F(SpecialCreation, ABlockOfTwoByTwoIsNoMove) {
  const std::string pieces = Filled(R"(
    #  #  #  #  #
    _  _  _  _  _
    r  r  _  _  _
    r  y  r  _  _
    _  _  _  _  _)");
  Open(pieces);
  Swipe(3, 2, SWAP_DIRECTION::LEFT);
  EXPECT_EQ(board().moveLeft, 30);
  EXPECT_EQ(Pieces(), Normal(pieces));
}

TEST_F(SpecialCreation, ATInTheFirstRowMakesABombBreaker) {
  // The first row is refilled from above, so only the kind is looked for.
  LevelPicture picture;
  picture.pieces = Filled(R"(
    _  r  r  r  _  _  y
    _  _  r  _  _  _  y
    _  _  r  _  _  y  _
    _  _  _  _  _  _  _
    _  _  _  _  _  _  _)");
  picture.refillColors = {1, 2, 3, 4};
  Open(picture);
  Swipe(2, 5, SWAP_DIRECTION::RIGHT);
  EXPECT_EQ(SpecialKinds(), "r+");
}

// A shape drawn once is played in its four turns of a quarter each; the kind of special must be
// the same whichever way up it lies.
struct Shape {
  const char* name;
  const char* pieces;  // 5 x 5, standing ready when the level opens
  const char* kinds;
};

const Shape kShapes[] = {
    {"a T of three and three", R"(
       _  _  _  _  _
       _  r  r  r  _
       _  _  r  _  _
       _  _  r  _  _
       _  _  _  _  _)", "rx"},
    {"an L of three and three", R"(
       _  _  _  _  _
       _  r  r  r  _
       _  r  _  _  _
       _  r  _  _  _
       _  _  _  _  _)", "r+"},
    {"a cross", R"(
       _  _  _  _  _
       _  _  r  _  _
       _  r  r  r  _
       _  _  r  _  _
       _  _  _  _  _)", "rx"},
    {"a T with a stem of four", R"(
       _  r  r  r  _
       _  _  r  _  _
       _  _  r  _  _
       _  _  r  _  _
       _  _  _  _  _)", "rx"},
    {"a T with a stem of five", R"(
       _  r  r  r  _
       _  _  r  _  _
       _  _  r  _  _
       _  _  r  _  _
       _  _  r  _  _)", "*"},
    {"a row of five with a stem at its middle", R"(
       r  r  r  r  r
       _  _  r  _  _
       _  _  r  _  _
       _  _  _  _  _
       _  _  _  _  _)", "*"},
    {"a row of five with a stem at its second cell", R"(
       r  r  r  r  r
       _  r  _  _  _
       _  r  _  _  _
       _  _  _  _  _
       _  _  _  _  _)", "*"},
};

// A quarter turn clockwise of the cell (i, j) of a 5 x 5 square.
void Turn(int& i, int& j) {
  const int row = i;
  i = j;
  j = 4 - row;
}

TEST_F(SpecialCreation, TheKindMadeDoesNotDependOnHowTheShapeLies) {
  // The shape sits away from the grid's edges under a closed top row; a yellow swiped into the
  // far column lines up three and starts the resolution that takes the shape.
  constexpr int kTop = 2;
  constexpr int kLeft = 1;
  for (const Shape& shape : kShapes) {
    Grid square = Cells(shape.pieces);
    for (int turn = 0; turn < 4; ++turn) {
      SCOPED_TRACE(std::string(shape.name) + ", turned " + std::to_string(turn) + " quarters");
      Grid grid(8, std::vector<std::string>(9, "_"));
      grid[0].assign(9, "#");
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) grid[kTop + r][kLeft + c] = square[r][c];
      grid[5][8] = grid[6][8] = grid[4][7] = "y";
      Open(Filled(Picture(grid)));
      Swipe(4, 7, SWAP_DIRECTION::RIGHT);
      EXPECT_EQ(board().moveLeft, 29);
      EXPECT_EQ(SpecialKinds(), shape.kinds);

      Grid turned = square;
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
          int tr = r, tc = c;
          Turn(tr, tc);
          turned[tr][tc] = square[r][c];
        }
      square = turned;
    }
  }
}

// Shapes a swap completes, each played in its four quarter turns along with its swipe: the kind
// made must not depend on which way the shape lies. A line breaker lies across the swap, so it
// turns with the shape.
struct SwapShape {
  const char* name;
  const char* pieces;  // 5 x 5; the swipe moves a red into the shape, or the yellow out of it
  int i;
  int j;
  SWAP_DIRECTION swipe;
  const char* kinds;  // as the shape is drawn
};

const SwapShape kSwapShapes[] = {
    {"a four completed by the dragged piece", R"(
       _  _  _  _  _
       _  _  _  _  _
       r  r  y  r  _
       _  _  r  _  _
       _  _  _  _  _)", 3, 2, SWAP_DIRECTION::TOP, "r|"},
    {"a four completed by the other piece", R"(
       _  _  _  _  _
       _  _  _  _  _
       r  r  y  r  _
       _  _  r  _  _
       _  _  _  _  _)", 2, 2, SWAP_DIRECTION::BOTTOM, "r|"},
    {"a five completed by the dragged piece", R"(
       _  _  _  _  _
       _  _  _  _  _
       r  r  y  r  r
       _  _  r  _  _
       _  _  _  _  _)", 3, 2, SWAP_DIRECTION::TOP, "*"},
    {"a five completed by the other piece", R"(
       _  _  _  _  _
       _  _  _  _  _
       r  r  y  r  r
       _  _  r  _  _
       _  _  _  _  _)", 2, 2, SWAP_DIRECTION::BOTTOM, "*"},
    {"a T whose bar of four the dragged piece crosses", R"(
       _  r  _  _  _
       r  y  r  r  _
       _  r  _  _  _
       _  r  _  _  _
       _  _  _  _  _)", 0, 1, SWAP_DIRECTION::BOTTOM, "rx"},
    {"a T whose bar of four the other piece crosses", R"(
       _  r  _  _  _
       r  y  r  r  _
       _  r  _  _  _
       _  r  _  _  _
       _  _  _  _  _)", 1, 1, SWAP_DIRECTION::TOP, "rx"},
    {"an L of four and three cornered by the dragged piece", R"(
       r  _  _  _  _
       y  r  r  r  _
       r  _  _  _  _
       r  _  _  _  _
       _  _  _  _  _)", 0, 0, SWAP_DIRECTION::BOTTOM, "r+"},
    {"a T of three and three crossed by the dragged piece", R"(
       _  _  r  _  _
       _  r  y  r  _
       _  _  r  _  _
       _  _  r  _  _
       _  _  _  _  _)", 0, 2, SWAP_DIRECTION::BOTTOM, "rx"},
};

TEST_F(SpecialCreation, ASwapMakesTheSameKindHoweverTheShapeLies) {
  constexpr int kTop = 2;
  constexpr int kLeft = 1;
  for (const SwapShape& shape : kSwapShapes) {
    Grid square = Cells(shape.pieces);
    int i = shape.i, j = shape.j;
    SWAP_DIRECTION swipe = shape.swipe;
    std::string kinds = shape.kinds;
    for (int turn = 0; turn < 4; ++turn) {
      SCOPED_TRACE(std::string(shape.name) + ", turned " + std::to_string(turn) + " quarters");
      Grid grid(8, std::vector<std::string>(7, "_"));
      grid[0].assign(7, "#");
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) grid[kTop + r][kLeft + c] = square[r][c];
      Open(Filled(Picture(grid)));
      Swipe(kTop + i, kLeft + j, swipe);
      EXPECT_EQ(board().moveLeft, 29);
      EXPECT_EQ(SpecialKinds(), kinds);

      Grid turned = square;
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
          int tr = r, tc = c;
          Turn(tr, tc);
          turned[tr][tc] = square[r][c];
        }
      square = turned;
      Turn(i, j);
      swipe = swipe == SWAP_DIRECTION::TOP      ? SWAP_DIRECTION::RIGHT
              : swipe == SWAP_DIRECTION::RIGHT  ? SWAP_DIRECTION::BOTTOM
              : swipe == SWAP_DIRECTION::BOTTOM ? SWAP_DIRECTION::LEFT
                                                : SWAP_DIRECTION::TOP;
      for (char& c : kinds) c = c == '|' ? '-' : c == '-' ? '|' : c;
    }
  }
}

TEST_F(SpecialCreation, ACageThatTakesTheHitTakesTheMarkToo) {
  // The four's leftmost cell is caged: the cage breaks and the red stays a plain cookie, so a
  // later, unrelated run of three through it makes nothing.
  LevelPicture picture;
  picture.pieces = Filled(R"(
    #  #  #  #  #  #  #
    _  _  _  _  _  _  _
    _  _  _  _  _  _  _
    _  _  r  r  _  _  _
    r  r  y  y  _  _  _
    r  _  _  _  y  _  _
    _  r  _  _  _  _  _)");
  picture.cages = R"(
    .  .  .  .  .  .  .
    .  .  .  .  .  .  .
    .  .  .  .  .  .  .
    .  .  .  .  .  .  .
    x  .  .  .  .  .  .)";
  Open(picture);
  Swipe(5, 4, SWAP_DIRECTION::TOP);
  ASSERT_NE(PieceAt(4, 0), nullptr);
  EXPECT_EQ(TokenOf(PieceAt(4, 0)->type), "r") << "the cage took the hit";
  EXPECT_EQ(NodeAt(4, 0)->cage, nullptr);
  EXPECT_EQ(Specials(), "");

  const engine::Ref<Item> wasCaged(PieceAt(4, 0));
  Swipe(6, 1, SWAP_DIRECTION::LEFT);
  EXPECT_FALSE(wasCaged) << "the red that was caged went with the run";
  EXPECT_EQ(Specials(), "");
}

// The re-skin operations act on the spot; the picture becomes that of a new piece of the type.
struct Reskin {
  const char* name;
  int column;  // of the piece in the top row of the board below
  void (*change)(Item&);
  const char* after;
};

const Reskin kReskins[] = {
    {"a breaker to a plain cookie of a colour", 0, [](Item& p) { p.ChangeSpriteAndType(3); }, "o"},
    {"to a colour outside the six: nothing", 1, [](Item& p) { p.ChangeSpriteAndType(7); }, "b|"},
    {"a cookie to the rainbow", 2, [](Item& p) { p.ChangeToRainbow(); }, "*"},
    {"a cookie to a bomb breaker", 3, [](Item& p) { p.ChangeToBombBreaker(); }, "r+"},
    {"a breaker is no cookie to make a bomb of", 4, [](Item& p) { p.ChangeToBombBreaker(); }, "r|"},
    {"a cookie to an X breaker", 5, [](Item& p) { p.ChangeToXBreaker(); }, "yx"},
    {"a marshmallow is no cookie to make an X of", 6, [](Item& p) { p.ChangeToXBreaker(); }, "m"},
    {"a rainbow is no cookie to make a line breaker of", 7, [](Item& p) { p.ChangeToColRowBreaker(); }, "*"},
};

TEST_F(SpecialCreation, ReskinsChangeTypeAndPicture) {
  // The bottom row holds a piece of each type made, whose picture the changed piece must show.
  Open(R"(
    #  #  #  #  #  #  #  #
    b| b| g  r  r| y  m  *
    o  *  r+ yx p- p| g  p)");
  for (const Reskin& c : kReskins) {
    SCOPED_TRACE(c.name);
    Item* piece = PieceAt(1, c.column);
    c.change(*piece);
    EXPECT_EQ(TokenOf(piece->type), c.after);
    EXPECT_EQ(piece->color, Item::ColorOf(piece->type));
    EXPECT_FALSE(piece->spriteRenderer->sprite.empty());
    for (int j = 0; j < 8; ++j) {
      if (PieceAt(2, j)->type == piece->type) {
        EXPECT_EQ(piece->spriteRenderer->sprite, PieceAt(2, j)->spriteRenderer->sprite);
      }
    }
  }
}

TEST_F(SpecialCreation, ALineBreakerByChanceIsARowOrAColumnOfTheSameColour) {
  Open(R"(
    #  #  #  #  #  #  #  #
    p  g  p  g  p  g  p  g
    g  p  g  p  g  p  g  p)");
  int rows = 0, columns = 0;
  for (int i = 1; i <= 2; ++i)
    for (int j = 0; j < 8; ++j) {
      Item* piece = PieceAt(i, j);
      const ITEM_TYPE was = piece->type;
      piece->ChangeToColRowBreaker();
      rows += piece->type == Item::GetRowBreaker(was);
      columns += piece->type == Item::GetColumnBreaker(was);
    }
  EXPECT_EQ(rows + columns, 16);
  EXPECT_GT(rows, 0);
  EXPECT_GT(columns, 0);
}

TEST_F(SpecialCreation, APieceGrowsOnceThenGoesOff) {
  Open(R"(
    #  #  #
    b  o  g
    p  r  y)");
  Item* piece = PieceAt(2, 1);
  const engine::Ref<Item> grown(piece);
  const double start = Now();
  piece->ChangeToBig();
  ASSERT_TRUE(RunFor(configure().changingTime / 2));
  const float halfway = piece->gameObject()->localScale.x;
  EXPECT_GT(halfway, 1.2f);
  EXPECT_LT(halfway, 2.4f);
  piece->ChangeToBig();  // grows at most once: the second call neither restarts nor stretches it
  ASSERT_TRUE(player->RunUntil([&] { return !grown || grown->destroying; }, 5));
  EXPECT_NEAR(Now() - start, configure().changingTime, 0.05);
  EXPECT_NEAR(grown->gameObject()->localScale.x, 2.5f, 0.05f);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_FALSE(grown);
  EXPECT_EQ(Pieces(), Normal(R"(
    #  #  #
    b  .  g
    p  o  y)"));
}

}  // namespace
}  // namespace testing_support
