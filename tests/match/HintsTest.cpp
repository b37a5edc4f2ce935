#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "match/LegalMoves.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class Hints : public GameFixture {
 protected:
  void ShowHints(float delay) {
    configure().showHint = true;
    configure().hintDelay = delay;
  }

  // "S" for each cell whose piece is shaking as a hint, "." elsewhere.
  [[nodiscard]] std::string Shaking() const {
    std::string text;
    for (int i = 0; i < board().rows(); ++i) {
      for (int j = 0; j < board().columns(); ++j) {
        const Item* piece = PieceAt(i, j);
        const bool shakes = piece && engine::Tweens::IsRunning(piece->gameObject(), "HintAnimation");
        text += std::string(j ? " " : "") + (shakes ? "S" : ".");
      }
      text += "\n";
    }
    return text;
  }

  // Three of one colour side by side in a row or a column of the pieces now shown.
  [[nodiscard]] bool HoldsARun() const {
    auto colorAt = [this](int i, int j) {
      const Item* piece = PieceAt(i, j);
      return piece && Item::IsCookie(Item::CookieOfColor(piece->color)) ? piece->color : -1;
    };
    for (int i = 0; i < board().rows(); ++i)
      for (int j = 0; j < board().columns(); ++j) {
        const int c = colorAt(i, j);
        if (c < 1) continue;
        if (j + 2 < board().columns() && colorAt(i, j + 1) == c && colorAt(i, j + 2) == c) return true;
        if (i + 2 < board().rows() && colorAt(i + 1, j) == c && colorAt(i + 2, j) == c) return true;
      }
    return false;
  }
};

struct HintCase {
  const char* name;
  const char* pieces;
  const char* shaking;
};

// Each board holds the kind of move its name says and some of the kinds searched after it.
const HintCase kHintCases[] = {
    {"a rainbow beside a cookie goes before a breaker pair; only the rainbow shakes",
     "*  b  g\n"
     "b| o  p\n"
     "r| y  g",
     "S . .\n"
     ". . .\n"
     ". . .\n"},
    {"a rainbow among marshmallows is no move; the breakers shake, the one found beside first",
     "*  m  g  p\n"
     "m  y  b| o\n"
     "g  p  r| y",
     ". . . .\n"
     ". . S .\n"
     ". . S .\n"},
    {"a cookie left of X with two more to its right: those three, not X",
     "b  o  b  b\n"
     "g  p  y  r\n"
     "p  y  g  o",
     "S . S S\n"
     ". . . .\n"
     ". . . .\n"},
    {"four around X, the left one movable: left, top and bottom",
     "y  b  p\n"
     "b  o  b\n"
     "g  b  r",
     ". S .\n"
     "S . .\n"
     ". S .\n"},
};

TEST_F(Hints, AnIdleBoardShakesTheFirstMoveInSearchOrder) {
  ShowHints(1);
  for (const HintCase& c : kHintCases) {
    SCOPED_TRACE(c.name);
    Open(c.pieces);
    RunFor(0.9);
    const std::string early = Shaking();
    EXPECT_EQ(early.find('S'), std::string::npos) << "a hint shook before its delay:\n" << early;
    RunFor(0.4);
    EXPECT_EQ(Shaking(), c.shaking);
    EXPECT_EQ(Pieces(), Normal(c.pieces)) << "a hint changed the board";
  }
}

// A piece that was dragged back and then taken by the next move must not take the hint with it.
TEST_F(Hints, HintsComeBackAfterTheDraggedPieceIsDestroyed) {
  ShowHints(1);
  configure().reshuffleWithoutMoves = true;  // whatever the refill leaves, a move is shown
  Open("o  b  o  o\n"
       "g  p  y  r\n"
       "p  y  g  b");
  // The first shake has ended and the cycle is about to search again: the search waits for the
  // glide back, so the display started by the glide back is the one that runs.
  RunFor(2.2);
  Swipe(0, 0, SWAP_DIRECTION::BOTTOM);  // makes nothing: glides back
  ASSERT_EQ(board().moveLeft, 30);
  Swipe(0, 0, SWAP_DIRECTION::RIGHT);  // the same piece now completes a row of three
  ASSERT_EQ(board().moveLeft, 29);
  bool shook = false;
  for (int step = 0; step < 80 && !shook; ++step) {
    RunFor(0.1);
    shook = Shaking().find('S') != std::string::npos;
  }
  EXPECT_TRUE(shook) << "no hint within 8 s of the move";
  EXPECT_LE(board().showHintCall, 1);
  EXPECT_LE(board().checkHintCall, 1);
  EXPECT_GE(board().checkHintCall, 0);
}

TEST_F(Hints, AnIdleBoardShakesItsHintAgainEachCycle) {
  ShowHints(1);
  Open("b  o  b  b\n"
       "g  p  y  r\n"
       "p  y  g  o");
  const double opened = Now();
  // The delay, a 1 s shake, 1.5 s from its start to the next search, the delay again: a shake
  // runs 0.3 s into each 2.5 s cycle and none 1.5 s into it.
  for (const double cycle : {0.0, 2.5, 5.0, 7.5}) {
    SCOPED_TRACE(cycle);
    RunFor(opened + cycle + 1.3 - Now());
    EXPECT_EQ(Shaking(), "S . S S\n. . . .\n. . . .\n");
    RunFor(opened + cycle + 2.4 - Now());
    EXPECT_EQ(Shaking().find('S'), std::string::npos);
  }
}

TEST_F(Hints, TheStartPositionHoldsNoRunAndKeepsItsFixedPieces) {
  LevelPicture picture;
  picture.pieces =
      "b  b  ?  b  ?\n"
      "?  ?  ?  ?  ?\n"
      "?  ?  ?  ?  ?\n"
      "g  ?  ?  ?  ?\n"
      "g  ?  ?  ?  ?";
  picture.refillColors = {1, 2, 3};
  for (int seedRun = 0; seedRun < 5; ++seedRun) {
    SCOPED_TRACE(seedRun);
    const int hitsBefore = Board::startRepairBoundHits;
    Open(picture);
    EXPECT_FALSE(HoldsARun()) << Pieces();
    EXPECT_EQ(Board::startRepairBoundHits, hitsBefore);
    const std::string shown = Pieces();
    // The authored cookies stay where and what they were.
    EXPECT_EQ(shown.substr(0, 4), "b b ");
    EXPECT_EQ(shown.substr(6, 2), "b ");
    EXPECT_EQ(PieceAt(3, 0)->type, ITEM_TYPE::COOKIE_2);
    EXPECT_EQ(PieceAt(4, 0)->type, ITEM_TYPE::COOKIE_2);
    EXPECT_NE(PieceAt(0, 2)->color, 1) << "the cell between the fixed blues lines them up";
  }
}

// Runs that re-colouring cannot break: the level opens and is played as it stands, and each
// stop is counted for the soak to report.
TEST_F(Hints, AStartRunThatCannotBeBrokenStopsAtTheBound) {
  const int hitsBefore = Board::startRepairBoundHits;
  Open("b  b  b\n"
       "g  o  p");
  EXPECT_EQ(Board::startRepairBoundHits, hitsBefore + 1);
  EXPECT_EQ(Pieces(), Normal("b b b\ng o p"));
}

TEST_F(Hints, ADeadBoardIsReshuffledWithHintsOffAndSlidesBack) {
  configure().reshuffleWithoutMoves = true;
  LevelPicture picture = DeadBoard();
  ASSERT_FALSE(configure().showHint);
  const double start = Now();
  Open(picture);
  // The notice, the slide out and the slide back come before the player gets the board.
  EXPECT_GE(Now() - start, 0.5 + 1.0 + 0.5 + 0.5);
  EXPECT_NE(Pieces(), Normal(picture.pieces)) << "the dead board was left as drawn";
  EXPECT_EQ(board().state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_FLOAT_EQ(board().gameObject()->localPosition.x, 0.0f) << "the board did not slide back to where the screen put it";
  EXPECT_FALSE(LegalMoves(board()).empty()) << Pieces();
  EXPECT_EQ(board().moveLeft, picture.moves) << "a reshuffle is no move of the player's";
}

// Pieces show only inside the grid's window; as the board slides out and back, the window goes
// with it, so a piece resting in its cell is never cut off.
TEST_F(Hints, TheSlidingBoardTakesItsPiecesWindowAlong) {
  configure().reshuffleWithoutMoves = true;
  LevelPicture picture = DeadBoard();
  Begin(picture);
  const float home = 0;
  int displacedFrames = 0;
  for (int frame = 0; frame < 64 * 8 && !(board().state == GAME_STATE::WAITING_USER_SWAP && displacedFrames > 0);
       ++frame) {
    Frame();
    if (std::fabs(board().gameObject()->localPosition.x - home) < Board::NodeSize()) continue;
    ++displacedFrames;
    for (int i = 0; i < board().rows(); ++i)
      for (int j = 0; j < board().columns(); ++j) {
        Item* piece = PieceAt(i, j);
        ASSERT_TRUE(piece && piece->spriteRenderer && piece->spriteRenderer->worldClip);
        const engine::Rect clip = *piece->spriteRenderer->worldClip;
        const engine::Vec3 at = piece->gameObject()->position();
        EXPECT_TRUE(at.x > clip.x && at.x < clip.x + clip.w && at.y > clip.y && at.y < clip.y + clip.h)
            << "piece (" << i << ", " << j << ") cut off at frame " << frame;
      }
  }
  EXPECT_GT(displacedFrames, 0) << "the board never slid";
}

// A move that only a colour no reshuffle draws can make: the purples are caged, the level's
// cookies come in blue, green and orange. Once chance has had its passes, a cookie is re-coloured
// on purpose, and the player gets a board with a move.
TEST_F(Hints, ABoardNoReshuffleFixesIsGivenAMoveOnPurpose) {
  configure().reshuffleWithoutMoves = true;
  const int hitsBefore = Board::reshuffleBoundHits;
  LevelPicture picture;
  picture.pieces =
      "p  p  b  m\n"
      "m  m  g  m";
  picture.cages =
      "x  x  .  .\n"
      ".  .  .  .";
  picture.refillColors = {1, 2, 3};
  Open(picture);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Board::reshuffleBoundHits, hitsBefore + 1);
  EXPECT_EQ(board().state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_FALSE(board().lockSwap);
  EXPECT_FALSE(HoldsARun()) << "the colouring lined nothing up by itself";
  EXPECT_EQ(PieceAt(1, 2)->type, ITEM_TYPE::COOKIE_4) << "the one cookie that makes the move took the caged colour";
  Swipe(1, 2, SWAP_DIRECTION::TOP);
  EXPECT_EQ(board().moveLeft, picture.moves - 1);
  EXPECT_EQ(NodeAt(0, 0)->cage, nullptr) << "the move broke the cages";
}

// Two cookies among marshmallows can never line up three: no colouring gives a move, so the
// level ends as lost, saying why, and the life it cost comes back.
TEST_F(Hints, ABoardNoColouringCanFixEndsTheLevelAndGivesTheLifeBack) {
  configure().reshuffleWithoutMoves = true;
  configure().life = 3;
  const int hitsBefore = Board::reshuffleBoundHits;
  Open("b  m  g\n"
       "m  m  m");
  RunFor(6);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Board::reshuffleBoundHits, hitsBefore + 1);
  EXPECT_EQ(board().state, GAME_STATE::OPENING_POPUP);
  EXPECT_TRUE(IsOpen("LosePopup(Clone)"));
  EXPECT_EQ(engine->Find("Keep Button"), nullptr) << "more moves cannot help this board";
  EXPECT_NE(engine->Find("No Moves Text"), nullptr);
  EXPECT_EQ(configure().life, 4);
  EXPECT_EQ(board().moveLeft, 30);
  // Only the two cookies were re-coloured.
  for (const auto& [i, j] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}, std::pair{1, 2}})
    EXPECT_EQ(PieceAt(i, j)->type, ITEM_TYPE::MARSHMALLOW) << i << ", " << j;
  EXPECT_TRUE(PieceAt(0, 0)->IsCookie());
  EXPECT_TRUE(PieceAt(0, 2)->IsCookie());
  RunFor(10);
  EXPECT_EQ(Board::reshuffleBoundHits, hitsBefore + 1) << "the dead board kept reshuffling";
  EXPECT_EQ(configure().life, 4) << "the life came back once";
}

}  // namespace
}  // namespace testing_support
