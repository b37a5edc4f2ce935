// The step that brings in a booster on the level that unlocks it: it points at the booster's
// button (or its slot of the level popup), shows once, and never stands in the player's way.
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "engine/GameObject.h"
#include "engine/UIElement.h"
#include "match/LegalMoves.h"
#include "progress/GameData.h"
#include "screens/Booster.h"
#include "screens/Help.h"
#include "screens/MapScene.h"
#include "screens/SceneFlow.h"
#include "screens/TutorialScript.h"
#include "screens/UILevelPopup.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

// One row pairs a level with the booster it brings in. The tests open that level and look for the
// step at the named element.
struct Brought {
  int level;
  BOOSTER_TYPE booster;
  const char* button;  // the element the step points at
};

const Brought kInLevel[] = {{7, BOOSTER_TYPE::SINGLE_BREAKER, "Single Booster"},
                            {12, BOOSTER_TYPE::ROW_BREAKER, "Row Booster"},
                            {15, BOOSTER_TYPE::COLUMN_BREAKER, "Column Booster"},
                            {18, BOOSTER_TYPE::RAINBOW_BREAKER, "Rainbow Booster"},
                            {25, BOOSTER_TYPE::OVEN_BREAKER, "Oven Booster"}};
// Rows stand in slot order, which the popup test relies on when it works out a slot number from
// the booster.
const Brought kBegin[] = {{10, BOOSTER_TYPE::BEGIN_FIVE_MOVES, "Booster Slot 1"},
                          {20, BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER, "Booster Slot 2"},
                          {23, BOOSTER_TYPE::BEGIN_BOMB_BREAKER, "Booster Slot 3"}};

class BoosterSteps : public GameFixture {
 protected:
  // A new player who has just reached `level`.
  void ReachLevel(int level) {
    // The folder is emptied before the relaunch, so the new app finds no progress and no record of
    // a step already shown. The level is saved last, into the `GameData` of the new app.
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    Relaunch();
    GameData::instance->SaveOpendedLevel(level);
  }

  // Null once the step has gone or if it never came, which is how the tests tell that it ended.
  [[nodiscard]] engine::GameObject* Step(BOOSTER_TYPE booster) const { return engine->Find(BoosterStepName(booster)); }

  [[nodiscard]] static engine::Rect RectOf(const engine::GameObject* object) {
    return object->GetComponent<engine::UIElement>()->ScreenRect();
  }

  // The step's arrow touches what it points at, and its words stand whole in the window.
  void ExpectPointsAt(BOOSTER_TYPE booster, const std::string& name) const {
    engine::GameObject* step = Step(booster);
    ASSERT_NE(step, nullptr) << "no step for " << name;
    engine::GameObject* target = engine->Find(name);
    ASSERT_NE(target, nullptr);
    const engine::Rect on = RectOf(target);
    const engine::Rect arrow = RectOf(step->FindChild("Arrow Anchor"));
    // Screen y grows downwards. An arrow from y 350 with height 40 over a target at y 400 has a
    // gap of 10. From 1 pixel of overlap to 12 of distance counts as touching.
    const float gapAbove = on.y - (arrow.y + arrow.h);
    const float gapRight = arrow.x - (on.x + on.w);
    // The middle of the arrow must also lie within the target's width, or an arrow beside the
    // button at the right height would pass. The case to the right checks the same along the
    // height.
    const bool above = gapAbove >= -1 && gapAbove <= 12 && arrow.x + arrow.w / 2 > on.x && arrow.x + arrow.w / 2 < on.x + on.w;
    const bool right = gapRight >= -1 && gapRight <= 12 && arrow.y + arrow.h / 2 > on.y && arrow.y + arrow.h / 2 < on.y + on.h;
    EXPECT_TRUE(above || right) << name;
    const engine::Rect words = RectOf(step->FindChild("Panel"));
    EXPECT_GE(words.x, 0);
    EXPECT_GE(words.y, 0);
    EXPECT_LE(words.x + words.w, screenSize.x);
    EXPECT_LE(words.y + words.h, screenSize.y);
  }

  void TapCell(int i, int j) {
    player->Press(CellOnScreen(i, j));
    player->Release(CellOnScreen(i, j));
  }

  // A plain cookie the player may pick, for the boosters that want one.
  [[nodiscard]] std::pair<int, int> PlainCookie() const {
    // Takes the first match row by row. A function that returns a value cannot use ASSERT, so a
    // board without one records a failure and hands back cell 0, 0.
    for (int i = 0; i < board().rows(); ++i)
      for (int j = 0; j < board().columns(); ++j)
        if (const Item* piece = PieceAt(i, j); piece && piece->IsCookie() && piece->Movable()) return {i, j};
    ADD_FAILURE() << "no plain cookie on the board";
    return {0, 0};
  }

  void OpenMap() {
    engine->LoadScreen(kMapScreen);
    Frame();
    Frame();
    ASSERT_NE(MapScene::Instance.Get(), nullptr);
  }
};

TEST_F(BoosterSteps, ALevelThatBringsABoosterPointsAtItOnceAndItsFirstSwapIsTaken) {
  for (const Brought& c : kInLevel) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ReachLevel(c.level);
    OpenShippedLevel(c.level);
    ExpectPointsAt(c.booster, c.button);
    const std::vector<SwapMove> moves = LegalMoves(board());
    ASSERT_FALSE(moves.empty());
    // One move less after the swipe proves that the board took the swap while the step was still
    // up, with no tap needed to dismiss it first.
    const int before = board().moveLeft;
    Swipe(moves[0].i, moves[0].j, moves[0].direction);
    EXPECT_EQ(board().moveLeft, before - 1) << "the step held the swap back";
    EXPECT_EQ(Step(c.booster), nullptr) << "the swap left the step standing";
    // Lost or played again, the level does not bring the booster in a second time.
    OpenShippedLevel(c.level);
    EXPECT_EQ(Step(c.booster), nullptr);
    // The second opening must not leave the help running without a visible step either.
    EXPECT_FALSE(Help::instance && Help::instance->help);
  }
}

TEST_F(BoosterSteps, TheStepStaysWhileItsBoosterIsArmedAndGoesWhenItIsUsed) {
  for (const Brought& c : kInLevel) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ReachLevel(c.level);
    OpenShippedLevel(c.level);
    ASSERT_NE(Step(c.booster), nullptr);
    const int stock = Booster::Stock(c.booster);
    // At least one must be in stock, or the tap below would have nothing to arm.
    ASSERT_GE(stock, 1);
    ASSERT_TRUE(Tap(c.button));
    EXPECT_EQ(board().booster, c.booster);
    EXPECT_NE(Step(c.booster), nullptr) << "arming the booster took the step away";
    // Arming alone spends nothing; the booster is used on a cell of the board, so the step may go
    // only after this tap.
    const auto [i, j] = PlainCookie();
    TapCell(i, j);
    // This booster wants two cells. The second is the neighbour one row up, or one row down from
    // the top row: 4, 3 pairs with 3, 3, and 0, 3 with 1, 3.
    if (c.booster == BOOSTER_TYPE::OVEN_BREAKER) TapCell(i == 0 ? 1 : i - 1, j);
    // The stock and the step are read once the board is at rest, when the use has run its course.
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Booster::Stock(c.booster), stock - 1) << "the booster was not used";
    EXPECT_EQ(Step(c.booster), nullptr);
  }
}

TEST_F(BoosterSteps, TheLevelPopupPointsOnceAtTheSlotThatOpensAndTheSlotStillTakesTheTap) {
  for (const Brought& c : kBegin) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ReachLevel(c.level);
    OpenMap();
    ASSERT_TRUE(Tap("Level " + std::to_string(c.level)));
    // Gives the popup time to finish opening, so that the rectangles are measured and the taps
    // land at its final place.
    RunFor(0.6);
    ExpectPointsAt(c.booster, c.button);
    // Slots count from 1 in the order of the enum: BEGIN_FIVE_MOVES gives 0 + 1 = 1. A begin
    // booster put between these would shift the numbers.
    const int slot = static_cast<int>(c.booster) - static_cast<int>(BOOSTER_TYPE::BEGIN_FIVE_MOVES) + 1;
    ASSERT_TRUE(Tap(c.button));
    EXPECT_TRUE(UILevelPopup::BoosterSelected(slot)) << "the step took the slot's tap";
    EXPECT_EQ(Step(c.booster), nullptr);

    // The same level is opened again in the same run, so the step has to remember that it was
    // shown without a restart.
    ASSERT_TRUE(Tap("Close Button"));
    RunFor(0.6);
    ASSERT_TRUE(Tap("Level " + std::to_string(c.level)));
    RunFor(0.6);
    EXPECT_EQ(Step(c.booster), nullptr) << "shown a second time";
  }
}

// Any other tap ends the step and still does what it does: here the level popup closes.
TEST_F(BoosterSteps, ATapElsewhereEndsTheLevelPopupsStepAndActs) {
  // Level 10 brings in the booster of the first slot, so its popup carries a step for the close
  // button to end.
  ReachLevel(10);
  OpenMap();
  ASSERT_TRUE(Tap("Level 10"));
  RunFor(0.6);
  ASSERT_NE(Step(BOOSTER_TYPE::BEGIN_FIVE_MOVES), nullptr);
  ASSERT_TRUE(Tap("Close Button"));
  RunFor(0.6);
  EXPECT_FALSE(IsOpen("LevelPopup(Clone)"));
  EXPECT_EQ(Step(BOOSTER_TYPE::BEGIN_FIVE_MOVES), nullptr);
}

}  // namespace
}  // namespace testing_support
