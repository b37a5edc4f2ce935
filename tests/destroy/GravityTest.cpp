#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/BoardChecks.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class Gravity : public GameFixture {
 protected:
  // With exchanges that make nothing allowed to stand, any swipe runs one refill pass.
  void AllowEverySwap() { configure().checkSwap = false; }

  // Rows a piece stands above its own cell.
  [[nodiscard]] float RowsAbove(int i, int j) const {
    Item* piece = PieceAt(i, j);
    return (piece->gameObject()->localPosition.y - board().NodeLocalPosition(i, j).y) / Board::NodeSize();
  }
};

TEST_F(Gravity, PiecesFallStraightIntoTheCellsAMatchEmptied) {
  Open(R"(
    #  #  #
    g  o  p
    o  r  y
    b  b  g
    r  p  b)");
  Swipe(3, 2, SWAP_DIRECTION::BOTTOM);
  EXPECT_EQ(Pieces(), Normal(R"(
    #  #  #
    .  .  .
    g  o  p
    o  r  y
    r  p  g)"));
}

TEST_F(Gravity, PiecesFallThroughAPassThroughCellAndNewOnesComeFromTheTop) {
  LevelPicture picture;
  picture.pieces = R"(
    #  p  #
    #  g  #
    #  :  #
    b  r  b
    g  b  g)";
  picture.refillColors = {6};
  Open(picture);
  Swipe(3, 1, SWAP_DIRECTION::BOTTOM);
  EXPECT_EQ(Pieces(), Normal(R"(
    #  y  #
    #  p  #
    #  :  #
    .  g  .
    g  r  g)"));
}

struct SlideCase {
  const char* name;
  const char* upperLeft;
  const char* upperRight;
  const char* after;
};

// The cell under the chocolate cannot be reached from above: it takes the upper-left piece, else
// the upper-right one, else it stays empty.
const SlideCase kSlideCases[] = {
    {"from the upper left first", "o", "p",
     "# # #\n"
     ". C1 p\n"
     "g o y\n"
     "r b b\n"},
    {"from the upper right when the upper left cannot move", "Kb", "p",
     "# # #\n"
     "Kb C1 .\n"
     "g p y\n"
     "r b b\n"},
    {"not at all when neither can move", "Kb", "Ko",
     "# # #\n"
     "Kb C1 Ko\n"
     "g . y\n"
     "r b b\n"},
};

TEST_F(Gravity, AHoleUnderAnImmovablePieceIsFilledDiagonally) {
  for (const SlideCase& c : kSlideCases) {
    SCOPED_TRACE(c.name);
    Open(std::string("#  #  #\n") + c.upperLeft + " C1 " + c.upperRight + "\ng . y\nb r b");
    AllowEverySwap();
    Swipe(3, 0, SWAP_DIRECTION::RIGHT);
    EXPECT_EQ(Pieces(), c.after);
  }
}

TEST_F(Gravity, APieceSlidesIntoAHoleThroughTheEmptyCellAboveIt) {
  // The bottom hole is fed through the empty cell above it, from that cell's upper left; the
  // cell it passed through is then fed from its upper right.
  Open(R"(
    #  #  #
    o  C1 p
    g  .  y
    Kb .  Ko
    b  r  b)");
  AllowEverySwap();
  player->Swipe(4, 0, SWAP_DIRECTION::RIGHT);
  ASSERT_TRUE(player->RunUntil([&] { return board().droppingItems > 0; }, 5));
  Board& b = board();
  // From its own cell the piece steps diagonally into the path; nothing lifts the path into the
  // chocolate's cell beside it.
  const std::vector<engine::Vec3> path = PieceAt(3, 1)->dropPath;
  ASSERT_EQ(path.size(), 2u);
  EXPECT_EQ(path[0], b.NodeLocalPosition(2, 1));
  EXPECT_EQ(path[1], b.NodeLocalPosition(3, 1));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Pieces(), Normal(R"(
    #  #  #
    .  C1 .
    g  p  y
    Kb o  Ko
    r  b  b)"));
}

struct PastObstacleCase {
  const char* name;
  const char* pieces;
  const char* cages;
  int swipeI, swipeJ;
  int sourceI, sourceJ;  // where the watched piece starts
  int endI, endJ;        // where it comes to rest
  int obstacleI, obstacleJ;
};

// Each swipe makes nothing and runs one refill pass, which fills the hole under the obstacle.
const PastObstacleCase kPastObstacleCases[] = {
    {"one step past chocolate",
     "#  #  #\n"
     "o  C1 p\n"
     "g  .  y\n"
     "b  r  b",
     "", 3, 0, 1, 0, 2, 1, 1, 1},
    {"two cells down past chocolate",
     "#  #  #\n"
     "o  C1 p\n"
     "g  .  y\n"
     "Kb .  Ko\n"
     "b  r  b",
     "", 4, 0, 1, 0, 3, 1, 1, 1},
    {"from the upper right past a caged piece",
     "#  #  #\n"
     "Kb b  p\n"
     "g  .  y\n"
     "b  r  b",
     ". . .\n"
     ". x .\n"
     ". . .\n"
     ". . .",
     3, 0, 1, 2, 2, 1, 1, 1},
};

// Frame by frame the piece slipping round the obstacle never enters its cell, and wherever its
// picture overlaps the obstacle's it is drawn first, so underneath.
TEST_F(Gravity, APieceSlidingPastAnObstacleGoesUnderItsCornerNeverAcrossIt) {
  for (const PastObstacleCase& c : kPastObstacleCases) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces = c.pieces;
    picture.cages = c.cages;
    Open(picture);
    AllowEverySwap();
    const engine::Ref<Item> sliding(PieceAt(c.sourceI, c.sourceJ));
    Item* obstacle = PieceAt(c.obstacleI, c.obstacleJ);
    ASSERT_TRUE(sliding && obstacle);
    player->Swipe(c.swipeI, c.swipeJ, SWAP_DIRECTION::RIGHT);
    ASSERT_TRUE(player->RunUntil([&] { return sliding->dropping; }, 5));

    auto drawnAt = [](const engine::DrawList& list, const Item& piece) {
      const engine::Vec2 centre = HeadlessPlayer::WorldToScreen(piece.gameObject()->position());
      for (std::size_t k = 0; k < list.commands.size(); ++k) {
        const engine::DrawCommand& command = list.commands[k];
        if (command.sprite == piece.spriteRenderer->sprite && std::fabs(command.center.x - centre.x) < 0.5f &&
            std::fabs(command.center.y - centre.y) < 0.5f)
          return static_cast<int>(k);
      }
      return -1;
    };
    const float cell = Board::NodeSize();
    const engine::Vec3 corner = obstacle->gameObject()->position();
    int overlappingFrames = 0;
    for (int frame = 0; sliding->dropping && frame < 400; ++frame) {
      Frame();
      const engine::Vec3 at = sliding->gameObject()->position();
      const float dx = std::fabs(at.x - corner.x), dy = std::fabs(at.y - corner.y);
      ASSERT_FALSE(dx < cell / 2 - 1e-3f && dy < cell / 2 - 1e-3f)
          << "the piece's centre is inside the obstacle's cell at frame " << frame;
      if (dx >= cell - 1e-3f || dy >= cell - 1e-3f) continue;
      ++overlappingFrames;
      engine::DrawList list;
      engine->render().Build(list);
      const int piece = drawnAt(list, *sliding), wall = drawnAt(list, *obstacle);
      ASSERT_GE(piece, 0);
      ASSERT_GE(wall, 0);
      EXPECT_LT(piece, wall) << "drawn over the obstacle at frame " << frame;
    }
    EXPECT_GT(overlappingFrames, 0) << "the slide was meant to pass the obstacle's corner";
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(PieceAt(c.endI, c.endJ), sliding.Get());
  }
}

struct SpawnCase {
  const char* name;
  const char* pieces;
  float rowsAbove[3];  // of the new pieces of rows 0, 1 and 2 of column 0 as they appear
};

// New pieces of a column all start lifted by the same number of rows: the deepest one just above
// the board, or in the lowest pass-through cell at the column's top.
const SpawnCase kSpawnCases[] = {
    {"three empty cells start three rows up", ". r\n. g\n. b\nb o\ny p", {3, 3, 3}},
    {"under a pass-through cell two rows up", ": r\n. g\n. b\nb o\ny p", {0, 2, 2}},
};

TEST_F(Gravity, NewPiecesStartAboveTheBoardAndFallForTheirDistance) {
  for (const SpawnCase& c : kSpawnCases) {
    SCOPED_TRACE(c.name);
    Open(c.pieces);
    AllowEverySwap();
    player->Swipe(4, 0, SWAP_DIRECTION::RIGHT);
    ASSERT_TRUE(player->RunUntil([&] { return board().droppingItems > 0; }, 5));
    const double start = Now();
    for (int i = 0; i < 3; ++i) {
      if (c.rowsAbove[i] == 0) continue;
      ASSERT_NE(PieceAt(i, 0), nullptr) << "row " << i;
      EXPECT_NEAR(RowsAbove(i, 0), c.rowsAbove[i], 1e-4) << "row " << i;
    }
    ASSERT_TRUE(player->RunUntil([&] { return board().droppingItems == 0; }, 5));
    const float longest = *std::max_element(std::begin(c.rowsAbove), std::end(c.rowsAbove));
    // Within one shortest frame: fall times come from float positions.
    EXPECT_NEAR(Now() - start, longest * configure().dropTime, 1.0 / 1024);
    ASSERT_TRUE(RunUntilSettled());
  }
}

TEST_F(Gravity, APieceAlmostAtItsCellDoesNotFall) {
  Open(R"(
    b  r
    g  o
    y  p)");
  AllowEverySwap();
  PieceAt(0, 0)->gameObject()->localPosition.y += 0.05f;
  player->Swipe(2, 0, SWAP_DIRECTION::RIGHT);
  ASSERT_TRUE(player->RunUntil([&] { return board().matching > 0; }, 5));
  ASSERT_TRUE(player->RunUntil([&] { return board().matching == 0; }, 5));
  EXPECT_NEAR(RowsAbove(0, 0), 0.05f / Board::NodeSize(), 1e-4);
  EXPECT_FALSE(PieceAt(0, 0)->dropping);
}

// While a piece falls, the cell under its new one is emptied and a second refill pass runs, as a
// resolution running beside the move would do.
struct ReaimCase {
  const char* name;
  const char* pieces;
  int swipeI, swipeJ;
  SWAP_DIRECTION direction;
  int fallingI, fallingJ;  // the cell the watched piece falls to
  int emptiedI, emptiedJ;
  const char* after;
};

const ReaimCase kReaimCases[] = {
    {"a straight fall goes one cell further",
     "#  #  #\n"
     "g  o  p\n"
     "o  r  y\n"
     "b  b  g\n"
     "r  p  b",
     3, 2, SWAP_DIRECTION::BOTTOM, 3, 0, 4, 0,
     "# # #\n"
     ". . .\n"
     ". o p\n"
     "g r y\n"
     "o p g\n"},
    {"a slide round chocolate goes on down",
     "#  #  #\n"
     "o  C1 p\n"
     "g  .  y\n"
     "b  r  b",
     3, 0, SWAP_DIRECTION::RIGHT, 2, 1, 3, 1,
     "# # #\n"
     ". C1 .\n"
     "g p y\n"
     "r o b\n"},
};

TEST_F(Gravity, APieceStillFallingWhenItsCellChangesFallsOnToTheNewOne) {
  for (const ReaimCase& c : kReaimCases) {
    SCOPED_TRACE(c.name);
    Open(c.pieces);
    AllowEverySwap();
    configure().dropTime = 1;  // slower than the emptied cell's piece takes to vanish
    player->Swipe(c.swipeI, c.swipeJ, c.direction);
    auto fallingPiece = [&] { return PieceAt(c.fallingI, c.fallingJ); };
    ASSERT_TRUE(player->RunUntil([&] { return fallingPiece() && fallingPiece()->dropping; }, 5));
    Item* falling = fallingPiece();
    PieceAt(c.emptiedI, c.emptiedJ)->Destroy(false);
    ASSERT_TRUE(player->RunUntil([&] { return !PieceAt(c.emptiedI, c.emptiedJ); }, 5));
    ASSERT_TRUE(falling->dropping) << "the fall was meant to be still running";
    board().Drop();
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(BrokenInvariant(board()), "");
    EXPECT_EQ(Pieces(), c.after);
  }
}

TEST_F(Gravity, ACascadeCountsItsWavesAndScoresEachByItsNumber) {
  // The first run lets the columns above it down, which lines up a second run.
  Open(R"(
    #  #  #  #
    p  g  y  g
    g  o  o  y
    b  b  y  o
    r  p  b  p)");
  Swipe(3, 2, SWAP_DIRECTION::BOTTOM);
  EXPECT_EQ(board().dropTime, 2);
  EXPECT_EQ(board().score, 3 * configure().scoreItem * 1 + 3 * configure().scoreItem * 2);
  EXPECT_EQ(Pieces(), Normal(R"(
    #  #  #  #
    .  .  .  .
    p  .  .  g
    g  g  y  y
    r  p  y  p)"));
}

}  // namespace
}  // namespace testing_support

namespace testing_support {
namespace {

TEST_F(Gravity, ATallEmptyRegionWithNoWayInIsSearchedQuickly) {
  // Every empty cell looks for a source up, up-left and up-right through the empty cells above;
  // over twenty rows that is billions of walks unless each cell's answer is kept.
  std::string pieces = "# # # # # # # # # # # #\n";
  for (int i = 1; i < 19; ++i) pieces += ". . . . . . . . . . . .\n";
  pieces += "b r g o p y b r g o p y\n";
  Open(pieces);
  AllowEverySwap();
  Swipe(19, 0, SWAP_DIRECTION::RIGHT);
  EXPECT_EQ(PieceAt(18, 0), nullptr);
  EXPECT_EQ(PieceAt(19, 0)->type, ITEM_TYPE::COOKIE_5);
}

}  // namespace
}  // namespace testing_support
