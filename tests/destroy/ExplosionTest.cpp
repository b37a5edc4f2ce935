#include <vector>

#include "app/BoardChecks.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

// Boards under a row without cells: nothing refills, so the cells whose pieces are gone after
// the move are exactly the ones the run and its explosions reached.
struct ReachCase {
  const char* name;
  const char* pieces;
  int i, j;  // the swipe that makes the run
  SWAP_DIRECTION direction;
  int breakerI, breakerJ;  // the piece whose explosion is given `effect`
  BREAKER_EFFECT effect;
  const char* destroyed;
};

const ReachCase kReachCases[] = {
    {"a column breaker at the edge takes only its own column",
     "#  #  #  #\n"
     "b| o  b  g\n"
     "g  b  p  o\n"
     "o  p  g  p\n"
     "p  g  o  g",
     2, 1, SWAP_DIRECTION::TOP, 1, 0, BREAKER_EFFECT::NORMAL,
     "# # # #\n"
     "X X X .\n"
     "X . . .\n"
     "X . . .\n"
     "X . . .\n"},
    {"a row breaker takes its row",
     "#  #  #  #\n"
     "o  g  p  y\n"
     "b- o  b  b\n"
     "g  b  o  p\n"
     "p  g  y  o",
     3, 1, SWAP_DIRECTION::TOP, 2, 0, BREAKER_EFFECT::NORMAL,
     "# # # #\n"
     ". . . .\n"
     "X X X X\n"
     ". . . .\n"
     ". . . .\n"},
    {"a bomb breaker at the edge takes the cells of its square that exist",
     "#  #  #  #\n"
     "b+ o  b  g\n"
     "g  b  p  o\n"
     "o  p  g  p\n"
     "p  g  o  g",
     2, 1, SWAP_DIRECTION::TOP, 1, 0, BREAKER_EFFECT::NORMAL,
     "# # # #\n"
     "X X X .\n"
     "X X . .\n"
     ". . . .\n"
     ". . . .\n"},
    {"an X breaker takes both diagonals through it",
     "#  #  #  #  #\n"
     "o  g  p  y  o\n"
     "p  b  bx o  b\n"
     "g  y  g  p  y\n"
     "y  o  p  g  o",
     2, 3, SWAP_DIRECTION::RIGHT, 2, 2, BREAKER_EFFECT::NORMAL,
     "# # # # #\n"
     ". X . X .\n"
     ". X X X .\n"
     ". X . X .\n"
     "X . . . X\n"},
    {"an X breaker in the corner has one diagonal on the board",
     "#  #  #  #\n"
     "bx b  o  b\n"
     "g  p  y  o\n"
     "o  g  p  g\n"
     "p  o  g  y",
     1, 2, SWAP_DIRECTION::RIGHT, 1, 0, BREAKER_EFFECT::NORMAL,
     "# # # #\n"
     "X X X .\n"
     ". X . .\n"
     ". . X .\n"
     ". . . X\n"},
    {"a column breaker takes a row breaker in its reach, which takes its row",
     "#  #  #  #\n"
     "b| o  b  g\n"
     "g  b  p  o\n"
     "o- p  g  p\n"
     "p  g  o  g",
     2, 1, SWAP_DIRECTION::TOP, 1, 0, BREAKER_EFFECT::NORMAL,
     "# # # #\n"
     "X X X .\n"
     "X . . .\n"
     "X X X X\n"
     "X . . .\n"},
    {"a big column breaker in the first column covers two columns",
     "#  #  #  #\n"
     "b| o  b  g\n"
     "g  b  p  o\n"
     "o  p  g  p\n"
     "p  g  o  g",
     2, 1, SWAP_DIRECTION::TOP, 1, 0, BREAKER_EFFECT::BIG_COLUMN_BREAKER,
     "# # # #\n"
     "X X X .\n"
     "X X . .\n"
     "X X . .\n"
     "X X . .\n"},
    {"a big column breaker in the last column covers two columns",
     "#  #  #  #\n"
     "g  b  o  b|\n"
     "o  p  b  g\n"
     "p  g  p  o\n"
     "g  o  g  p",
     2, 2, SWAP_DIRECTION::TOP, 1, 3, BREAKER_EFFECT::BIG_COLUMN_BREAKER,
     "# # # #\n"
     ". X X X\n"
     ". . X X\n"
     ". . X X\n"
     ". . X X\n"},
    {"a big row breaker covers its row and those beside it",
     "#  #  #  #\n"
     "o  g  p  y\n"
     "b- o  b  b\n"
     "g  b  o  p\n"
     "p  g  y  o",
     3, 1, SWAP_DIRECTION::TOP, 2, 0, BREAKER_EFFECT::BIG_ROW_BREAKER,
     "# # # #\n"
     "X X X X\n"
     "X X X X\n"
     "X X X X\n"
     ". . . .\n"},
    {"a cross covers its column and its row",
     "#  #  #  #\n"
     "o  g  p  y\n"
     "b| o  b  b\n"
     "g  b  o  p\n"
     "p  g  y  o",
     3, 1, SWAP_DIRECTION::TOP, 2, 0, BREAKER_EFFECT::CROSS,
     "# # # #\n"
     "X . . .\n"
     "X X X X\n"
     "X . . .\n"
     "X . . .\n"},
    {"a bomb with an X covers the square and both diagonals",
     "#  #  #  #  #\n"
     "o  g  p  y  o\n"
     "p  b  b+ o  b\n"
     "g  y  g  p  y\n"
     "y  o  p  g  o",
     2, 3, SWAP_DIRECTION::RIGHT, 2, 2, BREAKER_EFFECT::BOMB_X_BREAKER,
     "# # # # #\n"
     ". X X X .\n"
     ". X X X .\n"
     ". X X X .\n"
     "X . . . X\n"},
    {"a piece told to explode with nothing takes only itself",
     "#  #  #  #\n"
     "b| o  b  g\n"
     "g  b  p  o\n"
     "o  p  g  p\n"
     "p  g  o  g",
     2, 1, SWAP_DIRECTION::TOP, 1, 0, BREAKER_EFFECT::NONE,
     "# # # #\n"
     "X X X .\n"
     ". . . .\n"
     ". . . .\n"
     ". . . .\n"},
};

class Explosion : public GameFixture {};

TEST_F(Explosion, ReachesExactlyItsCells) {
  for (const ReachCase& c : kReachCases) {
    SCOPED_TRACE(c.name);
    Open(c.pieces);
    PieceAt(c.breakerI, c.breakerJ)->effect = c.effect;
    const auto before = RememberSwapped(c.i, c.j, c.direction);
    Swipe(c.i, c.j, c.direction);
    EXPECT_EQ(Destroyed(before), c.destroyed);
    EXPECT_EQ(board().dropTime, 1) << "no cascade was meant to follow";
  }
}

TEST_F(Explosion, ARainbowInAReachClearsOneColourOfTheLevelsDraw) {
  // Red is the only colour the level draws from, so the rainbow caught by the column breaker
  // takes every red piece, one every tenth of a second.
  LevelPicture picture;
  picture.pieces =
      "#  #  #  #\n"
      "b| o  b  r\n"
      "g  b  p  o\n"
      "*  r  g  p\n"
      "p  g  r  y";
  picture.refillColors = {5};
  Open(picture);
  const auto before = RememberSwapped(2, 1, SWAP_DIRECTION::TOP);
  const double start = Now();
  player->Swipe(2, 1, SWAP_DIRECTION::TOP);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Destroyed(before),
            "# # # #\n"
            "X X X X\n"
            "X . . .\n"
            "X X . .\n"
            "X . X .\n");
  // Three reds 0.1 s apart after a first 0.1 s, each shrinking for 0.25 s, close the move later
  // than the column alone would.
  EXPECT_GT(Now() - start, 0.25 + 0.4);
}

TEST_F(Explosion, ARainbowCaughtAmongCollectiblesAndFallingPiecesLeavesEveryPieceInItsCell) {
  // The row breakers catch the rainbow; blue, the only colour drawn, then counts the blue
  // collectibles too, which the rainbow cannot take, while the move's own pieces fall.
  LevelPicture picture;
  picture.pieces =
      "#  #  #  #  #\n"
      "p  b  $3 $2 $2\n"
      "$2 g- b  o  o\n"
      "$4 p  g- g  *\n"
      "$1 b  g  g  p\n"
      "$1 $1 p  o  g-\n"
      "g  o  b  $3 p";
  picture.refillColors = {1};
  Open(picture);
  Swipe(2, 1, SWAP_DIRECTION::RIGHT);
  EXPECT_EQ(BrokenInvariant(board()), "");
  EXPECT_EQ(Pieces(),
            "# # # # #\n"
            ". . . . .\n"
            ". . . . .\n"
            "$4 . . $2 $2\n"
            "$1 p $2 g p\n"
            "$1 $1 $3 o g-\n"
            "g o p $3 p\n");
}

// Levels on their last move: closing it must open the lost popup, and only once the rainbows'
// lists have ended. Blue is the only colour drawn and nothing refills.
struct LastMoveCase {
  const char* name;
  const char* pieces;
  int i, j;
  SWAP_DIRECTION direction;
};

const LastMoveCase kLastMoveCases[] = {
    {"the list starts with fifteen collectibles no colour can take; its one cookie comes last",
     "#  #  #  #  #\n"
     "$1 $1 $1 $1 $1\n"
     "$1 $1 $1 $1 $1\n"
     "$1 $1 $1 $1 $1\n"
     "o  g  y  p  g\n"
     "o- *  p  y  p\n"
     "p  o  g  y  y\n"
     "o  y  p  g  b",
     6, 0, SWAP_DIRECTION::RIGHT},
    {"two rainbows in one reach run two lists side by side",
     "#  #  #  #  #\n"
     "b  g  b  o  b\n"
     "o  g  y  p  g\n"
     "o- *  p  *  p\n"
     "p  o  g  y  y\n"
     "b  y  p  g  y",
     4, 0, SWAP_DIRECTION::RIGHT},
};

TEST_F(Explosion, TheLastMoveEndsTheLevelOnlyOnceTheRainbowsListsHaveEnded) {
  for (const LastMoveCase& c : kLastMoveCases) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces = c.pieces;
    picture.refillColors = {1};
    picture.moves = 1;
    Open(picture);
    Swipe(c.i, c.j, c.direction);
    EXPECT_EQ(board().moveLeft, 0);
    EXPECT_EQ(board().state, GAME_STATE::OPENING_POPUP) << "the move closed without deciding the level";
    EXPECT_EQ(BrokenInvariant(board()), "");
    const std::string settled = Pieces();
    EXPECT_EQ(settled.find('b'), std::string::npos) << settled;
    RunFor(3);
    EXPECT_EQ(Pieces(), settled) << "pieces went after the move had closed";
  }
}

TEST_F(Explosion, EveryDestroyedPieceScoresByTheWave) {
  Open(kReachCases[0].pieces);
  Swipe(2, 1, SWAP_DIRECTION::TOP);
  EXPECT_EQ(board().score, 6 * configure().scoreItem);  // the run of three and three more in the column
}

}  // namespace
}  // namespace testing_support
