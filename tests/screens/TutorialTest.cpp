#include <string>
#include <vector>

#include "app/SoundAssets.h"
#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "engine/GameObject.h"
#include "match/LegalMoves.h"
#include "match/TutorialGates.h"
#include "progress/GameData.h"
#include "screens/Help.h"
#include "screens/TutorialScript.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class Tutorial : public GameFixture {
 protected:
  [[nodiscard]] bool Shown(int level, int step) const {
    return engine->Find(TutorialOverlayName(level, step)) != nullptr;
  }
  [[nodiscard]] bool AnyStepShown(int level) const {
    for (int step = 1; step <= static_cast<int>(TutorialScript(level).size()); ++step)
      if (Shown(level, step)) return true;
    return false;
  }
  [[nodiscard]] bool Running() const { return Help::instance && Help::instance->help; }
  // The button clicks heard so far.
  [[nodiscard]] int Clicks() const {
    std::string click;
    for (const SoundAsset& asset : SoundAssets())
      if (std::string(asset.clip) == "buttonClick") click = asset.path;
    int count = 0;
    for (const engine::PlayedSound& sound : backend->recordedAudio().played) count += sound.clip == click;
    return count;
  }

  // A legal move that uses neither cell of `gate` (any legal move without one).
  [[nodiscard]] SwapMove OtherMove(const TutorialGate* gate) const {
    // StepCell moves i and j on to the neighbour, so they start as copies and move.i and move.j
    // still name the first cell. Both ends are then held against both gate cells: a move that
    // shares just one of them is passed over too.
    for (const SwapMove& move : LegalMoves(board())) {
      int i = move.i, j = move.j;
      StepCell(move.direction, i, j);
      const int from = board().NodeOrder(move.i, move.j), to = board().NodeOrder(i, j);
      if (!gate || (from != gate->cellA && from != gate->cellB && to != gate->cellA && to != gate->cellB)) return move;
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so a default move still has to be
    // returned.
    ADD_FAILURE() << "no legal move away from the taught one";
    return {};
  }

  // Swipes and says whether the board took it as a move.
  bool Taken(int i, int j, SWAP_DIRECTION direction) {
    // A counted move costs exactly one from moveLeft. A swipe that is refused, or whose pieces
    // glide back, leaves the number as it was and gives false.
    const int before = board().moveLeft;
    Swipe(i, j, direction);
    return board().moveLeft == before - 1;
  }
  bool Taken(const SwapMove& move) { return Taken(move.i, move.j, move.direction); }

  // Swipes the taught swap of `gate` from its first cell.
  bool TakenTaught(const TutorialGate& gate) {
    // Gate cells are single numbers counted row by row, so dividing by the column count gives the
    // row and the remainder the column: with 9 columns, cell 14 is row 1, column 5.
    const int w = board().columns();
    return Taken(gate.cellA / w, gate.cellA % w, gate.directionA);
  }

  // Plays level 1 up to the step that opens its two cells.
  void OpenLevel1AtTheTaughtSwap() {
    // The ASSERT macros return from the function they stand in, which must therefore be void; on a
    // failure they leave this helper, not the test that called it.
    OpenShippedLevel(1);
    ASSERT_TRUE(Shown(1, 1));
    ASSERT_TRUE(Tap("Help Next"));
    ASSERT_TRUE(Shown(1, 2));
  }
};

class TutorialOfLevel : public Tutorial, public ::testing::WithParamInterface<int> {};

// Each step in turn: a covered board takes no swap and moves on with next; a gated one takes only
// its taught swap, by mask and by gate; the open one ends the tutorial with next.
TEST_P(TutorialOfLevel, AFirstVisitShowsEveryStepAndTakesOnlyTheTaughtSwaps) {
  const int level = GetParam();
  OpenShippedLevel(level);
  ASSERT_TRUE(Running());
  const std::vector<TutorialStep>& script = TutorialScript(level);
  for (int step = 1; step <= static_cast<int>(script.size()); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_TRUE(Shown(level, step));
    EXPECT_EQ(Help::instance->step, step);
    const TutorialGate* gate = FindTutorialGate(level, step);
    switch (script[static_cast<std::size_t>(step - 1)].kind) {
      case TutorialStepKind::COVER:
        EXPECT_FALSE(Taken(OtherMove(nullptr)));
        ASSERT_TRUE(Tap("Help Next"));
        break;
      case TutorialStepKind::GATE: {
        ASSERT_NE(gate, nullptr);
        EXPECT_FALSE(Taken(OtherMove(gate))) << "a swap under the mask";
        const int w = board().columns();
        // From the open cells, but not the taught way.
        const SWAP_DIRECTION sideways = gate->directionA == SWAP_DIRECTION::BOTTOM ? SWAP_DIRECTION::LEFT : SWAP_DIRECTION::TOP;
        EXPECT_FALSE(Taken(gate->cellA / w, gate->cellA % w, sideways)) << "an open cell dragged elsewhere";
        EXPECT_TRUE(Shown(level, step));
        ASSERT_TRUE(TakenTaught(*gate));
        break;
      }
      case TutorialStepKind::OPEN:
        ASSERT_TRUE(Tap("Help Next"));
        break;
      case TutorialStepKind::POINT:
        ADD_FAILURE() << "a booster's pointing step in the level's own tutorial";
        break;
    }
  }
  EXPECT_FALSE(Running());
  EXPECT_FALSE(AnyStepShown(level));
  EXPECT_TRUE(Taken(OtherMove(nullptr))) << "after the tutorial every move counts";
}

TEST_P(TutorialOfLevel, AReplayShowsNoStepAndGatesNothing) {
  const int level = GetParam();
  // With the next level already open this one is no longer the newest, which makes the visit a
  // replay. It has to be saved before the level is opened, as the tutorial starts with the screen.
  GameData::instance->SaveOpendedLevel(level + 1);
  OpenShippedLevel(level);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(AnyStepShown(level));
  // The first gate may sit on step 1 or, after a covering step, on step 2. The move tried avoids
  // its cells, so it is one that a first visit would have refused; without a gate any legal move
  // will do.
  const TutorialGate* gate = FindTutorialGate(level, 1) ? FindTutorialGate(level, 1) : FindTutorialGate(level, 2);
  EXPECT_TRUE(Taken(OtherMove(gate)));
}

// Range leaves out its end, so this runs levels 1 to 6; level 7 is the first without a step and
// has its own test below.
INSTANTIATE_TEST_SUITE_P(Levels, TutorialOfLevel, ::testing::Range(1, 7));

// Level 8 brings in no booster either, so nothing is shown on it.
TEST_F(Tutorial, LevelsBeyondTheTutorialShowNoStep) {
  OpenShippedLevel(8);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Help::instance->step, 0);
}

TEST_F(Tutorial, AFingerOnTheMaskBlocksTheBoardUntilItLiftsAnywhere) {
  OpenShippedLevel(1);
  const SwapMove move = OtherMove(nullptr);
  const Item* piece = PieceAt(move.i, move.j);
  player->Press(CellOnScreen(move.i, move.j));
  EXPECT_TRUE(configure().touchIsSwallowed);
  EXPECT_FALSE(piece->drag);
  // Lifted off the board and off the step altogether.
  player->Release({1, 1});
  EXPECT_FALSE(configure().touchIsSwallowed);
}

TEST_F(Tutorial, TheOpenCellsLetThePressThroughToTheBoard) {
  OpenLevel1AtTheTaughtSwap();
  // Cell (0, 5) has to be one of the two that step 2 of level 1 opens; a change to that gate or to
  // the level's layout needs a new cell here.
  const Item* piece = PieceAt(0, 5);
  player->Press(CellOnScreen(0, 5));
  EXPECT_FALSE(configure().touchIsSwallowed);
  EXPECT_TRUE(piece->drag);
  player->Release(CellOnScreen(0, 5));
}

TEST_F(Tutorial, EveryScreenLoadStartsWithTheTouchFree) {
  OpenShippedLevel(1);
  configure().touchIsSwallowed = true;  // a release the game never saw
  OpenShippedLevel(1);
  EXPECT_FALSE(configure().touchIsSwallowed);
  // Each play screen brings its own tutorial, which starts again while the level is the newest.
  EXPECT_TRUE(Running());
  EXPECT_TRUE(Shown(1, 1));
}

TEST_F(Tutorial, WithoutAHelpOnTheScreenNothingIsGated) {
  OpenLevel1AtTheTaughtSwap();
  // DestroyImmediate removes the object at once rather than at the end of a frame, so the swipe
  // that follows already finds no Help. The move avoids the taught cells, so a gate still in force
  // would refuse it.
  engine::DestroyImmediate(Help::instance->gameObject());
  EXPECT_TRUE(Taken(OtherMove(FindTutorialGate(1, 2))));
}

TEST_F(Tutorial, SkipEndsTheTutorialAndGivesHintsBack) {
  // Hints are switched on before the level opens, so the empty hint list can only be the
  // tutorial's doing.
  configure().showHint = true;
  OpenShippedLevel(1);
  EXPECT_TRUE(board().hintItems.empty()) << "no hint over a tutorial step";
  ASSERT_TRUE(Tap("Help Skip"));
  EXPECT_FALSE(Running());
  EXPECT_FALSE(configure().touchIsSwallowed);
  EXPECT_FALSE(AnyStepShown(1));
  EXPECT_EQ(Help::instance->step, 0);
  EXPECT_FALSE(board().hintItems.empty());
}

TEST_F(Tutorial, NextOnTheLastStepEndsItAndHintsComeBack) {
  configure().showHint = true;
  OpenLevel1AtTheTaughtSwap();
  ASSERT_TRUE(TakenTaught(*FindTutorialGate(1, 2)));
  ASSERT_TRUE(Shown(1, 3));
  EXPECT_TRUE(board().hintItems.empty());
  ASSERT_TRUE(Tap("Help Next"));
  EXPECT_FALSE(Running());
  EXPECT_FALSE(board().hintItems.empty());
}

TEST_F(Tutorial, PlayingOnPastTheLastStepEndsIt) {
  OpenLevel1AtTheTaughtSwap();
  ASSERT_TRUE(TakenTaught(*FindTutorialGate(1, 2)));
  ASSERT_TRUE(Shown(1, 3));
  ASSERT_TRUE(Taken(OtherMove(nullptr)));
  EXPECT_FALSE(Running());
  EXPECT_FALSE(AnyStepShown(1));
}

TEST_F(Tutorial, ASwapThatGlidesBackShowsTheStepAgain) {
  OpenLevel1AtTheTaughtSwap();
  ASSERT_TRUE(TakenTaught(*FindTutorialGate(1, 2)));
  ASSERT_TRUE(Shown(1, 3));
  // Two neighbours whose exchange lines up nothing.
  const std::vector<SwapMove> legal = LegalMoves(board());
  bool tried = false;
  for (int i = 0; i < board().rows() && !tried; ++i)
    for (int j = 0; j + 1 < board().columns() && !tried; ++j) {
      bool isLegal = false;
      // The same exchange can be listed from either side: as RIGHT from the left cell or as LEFT
      // from the right one. Both have to be ruled out before the pair counts as lining up nothing.
      for (const SwapMove& move : legal)
        isLegal |= (move.i == i && move.j == j && move.direction == SWAP_DIRECTION::RIGHT) ||
                   (move.i == i && move.j == j + 1 && move.direction == SWAP_DIRECTION::LEFT);
      if (isLegal || !PieceAt(i, j)->Movable() || !PieceAt(i, j + 1)->Movable()) continue;
      tried = true;
      EXPECT_FALSE(Taken(i, j, SWAP_DIRECTION::RIGHT));
    }
  // Without this the test would pass untried on a board where every neighbouring pair is legal or
  // cannot move.
  ASSERT_TRUE(tried);
  EXPECT_TRUE(Running());
  EXPECT_TRUE(Shown(1, 3));
}

// The step's buttons click as every other button does.
TEST_F(Tutorial, NextOkAndSkipClick) {
  struct Case {
    const char* name;
    int step;
    const char* button;
  };
  const Case cases[] = {{"next", 1, "Help Next"}, {"skip", 1, "Help Skip"}, {"ok", 3, "Help Next"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenShippedLevel(1);
    if (c.step == 3) {
      ASSERT_TRUE(Tap("Help Next"));
      ASSERT_TRUE(TakenTaught(*FindTutorialGate(1, 2)));
    }
    ASSERT_TRUE(Shown(1, c.step));
    const int before = Clicks();
    ASSERT_TRUE(Tap(c.button));
    EXPECT_EQ(Clicks() - before, 1);
  }
}

// A step holds the screen like a dialog: the back key leaves it as it is, opens nothing under it,
// and the step goes on as it would have.
TEST_F(Tutorial, TheBackKeyLeavesAStepOnShowAsItIs) {
  const std::vector<TutorialStep>& script = TutorialScript(1);
  for (int step = 1; step <= static_cast<int>(script.size()); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    OpenShippedLevel(1);
    for (int earlier = 1; earlier < step; ++earlier) {
      if (const TutorialGate* gate = FindTutorialGate(1, earlier))
        ASSERT_TRUE(TakenTaught(*gate));
      else
        ASSERT_TRUE(Tap("Help Next"));
    }
    ASSERT_TRUE(Shown(1, step));
    for (int press = 1; press <= 2; ++press) {
      Back();
      RunFor(0.6);
      EXPECT_FALSE(IsOpen("SettingsPopup(Clone)")) << "press " << press;
    }
    EXPECT_TRUE(Shown(1, step));
    EXPECT_EQ(board().state, GAME_STATE::WAITING_USER_SWAP);
    if (const TutorialGate* gate = FindTutorialGate(1, step)) {
      EXPECT_TRUE(TakenTaught(*gate));
    } else {
      ASSERT_TRUE(Tap("Help Next"));
      EXPECT_FALSE(Shown(1, step));
    }
  }
}

// The last step leaves the board and the settings button free. Its words are drawn over every
// dialog (in a wide window over the settings' buttons): the settings end it, as its OK would.
TEST_F(Tutorial, SettingsOpenedOnTheLastStepEndIt) {
  OpenLevel1AtTheTaughtSwap();
  ASSERT_TRUE(TakenTaught(*FindTutorialGate(1, 2)));
  ASSERT_TRUE(Shown(1, 3));
  ASSERT_TRUE(Tap("Settings Button"));
  EXPECT_TRUE(IsOpen("SettingsPopup(Clone)"));
  EXPECT_FALSE(AnyStepShown(1));
  EXPECT_FALSE(Running());
}

// Step 1 of this level 1 covers the board; the swap its step 2 would teach lines up nothing.
constexpr const char* kSpoiltLevel1 = R"(
  b g o b o g b o g
  g o b g b o g b o
  o b g o g b o g b)";

TEST_F(Tutorial, AStepWhoseSwapNoLongerLinesUpARunEndsTheTutorial) {
  LevelPicture picture;
  picture.pieces = kSpoiltLevel1;
  // The level number picks the tutorial script, while the pieces come from the picture; that is
  // how level 1's steps meet a board they do not fit.
  picture.level = 1;
  Open(picture);
  ASSERT_TRUE(Shown(1, 1));
  ASSERT_TRUE(Tap("Help Next"));
  EXPECT_FALSE(Running());
  EXPECT_FALSE(AnyStepShown(1));
  EXPECT_FALSE(configure().touchIsSwallowed);
}

}  // namespace
}  // namespace testing_support
