#include <string>

#include "board/Board.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "engine/GameObject.h"
#include "match/TutorialGates.h"
#include "screens/Help.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class TapToSwap : public GameFixture {
 protected:
  // Press and lift on the middle of cell (i, j), then let the board settle (a swap's glide takes
  // its first step on the frame after the tap).
  void TapCell(int i, int j) {
    player->Press(CellOnScreen(i, j));
    player->Release(CellOnScreen(i, j));
    player->Step();
    ASSERT_TRUE(RunUntilSettled());
  }
  [[nodiscard]] bool LooksPicked(int i, int j) const { return PieceAt(i, j)->gameObject()->localScale.x > 1.01f; }
};

// Swapping (0,0) and (0,1) lines up the blues; (1,2) and (2,2) exchange to nothing.
constexpr const char* kBoard = R"(
  b  g  b  b
  p  r  y  g
  o  g  p  r
  y  o  g  p)";

TEST_F(TapToSwap, ATapPicksAPieceAndATapOnANeighbourSwapsThemAsADragWould) {
  Open(kBoard);
  TapCell(0, 0);
  EXPECT_TRUE(LooksPicked(0, 0));
  const auto remembered = RememberSwapped(0, 0, SWAP_DIRECTION::RIGHT);
  TapCell(0, 1);
  EXPECT_EQ(board().moveLeft, 29);
  EXPECT_EQ(Destroyed(remembered), Normal(R"(
    . X X X
    . . . .
    . . . .
    . . . .)"));
  EXPECT_FALSE(board().pickedItem);
}

TEST_F(TapToSwap, ATappedSwapThatMakesNothingGlidesBackLikeADrag) {
  Open(kBoard);
  TapCell(2, 2);
  TapCell(1, 2);
  EXPECT_EQ(Pieces(), Normal(kBoard));
  EXPECT_EQ(board().moveLeft, 30);
  EXPECT_FALSE(LooksPicked(1, 2));
  EXPECT_FALSE(LooksPicked(2, 2));
}

// After picking (0,0), where the second tap lands and what is picked then.
TEST_F(TapToSwap, ATapAnywhereButANeighbourSwapsNothing) {
  struct Case {
    const char* what;
    int i, j;           // the second tap, or off the board when i < 0
    bool picksSecond;   // the second piece is picked in place of the first
  };
  const Case cases[] = {
      {"the picked piece again", 0, 0, false},
      {"a piece two cells away", 0, 2, true},
      {"a diagonal neighbour", 1, 1, true},
      {"off the board", -1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(kBoard);
    TapCell(0, 0);
    ASSERT_TRUE(LooksPicked(0, 0));
    if (c.i < 0) {
      player->Press({2, 2});
      player->Release({2, 2});
      ASSERT_TRUE(RunUntilSettled());
    } else {
      TapCell(c.i, c.j);
    }
    EXPECT_EQ(Pieces(), Normal(kBoard));
    EXPECT_EQ(board().moveLeft, 30);
    EXPECT_FALSE(LooksPicked(0, 0));
    if (c.i >= 0) {
      EXPECT_EQ(LooksPicked(c.i, c.j), c.picksSecond);
    }
    // A tap on the first piece's neighbour now swaps nothing unless it is the one picked.
    TapCell(0, 1);
    EXPECT_EQ(board().moveLeft, 30);
  }
}

TEST_F(TapToSwap, ADragStillSwapsAndLetsThePickedPieceGo) {
  Open(kBoard);
  TapCell(2, 2);
  Swipe(0, 0, SWAP_DIRECTION::RIGHT);
  EXPECT_EQ(board().moveLeft, 29);
  EXPECT_FALSE(board().pickedItem);
  EXPECT_FALSE(LooksPicked(2, 2));
}

TEST_F(TapToSwap, AnArmedBoosterLetsThePickedPieceGo) {
  Open(kBoard);
  TapCell(0, 0);
  board().booster = BOOSTER_TYPE::SINGLE_BREAKER;
  Frame();
  EXPECT_FALSE(LooksPicked(0, 0));
  board().booster = BOOSTER_TYPE::NONE;
  TapCell(0, 1);
  EXPECT_EQ(board().moveLeft, 30) << "the pick did not outlive the booster";
}

TEST_F(TapToSwap, TheTutorialTakesNoTaps) {
  OpenShippedLevel(1);
  ASSERT_TRUE(Tap("Help Next"));
  const TutorialGate& gate = *FindTutorialGate(1, 2);
  const int w = board().columns();
  TapCell(gate.cellA / w, gate.cellA % w);
  EXPECT_FALSE(LooksPicked(gate.cellA / w, gate.cellA % w));
  const int moves = board().moveLeft;
  TapCell(gate.cellB / w, gate.cellB % w);
  EXPECT_EQ(board().moveLeft, moves);
  EXPECT_TRUE(Help::instance->help);
}

}  // namespace
}  // namespace testing_support
