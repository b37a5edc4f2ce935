// Lives, coins and purchases through the map, as a player reaches them: buttons by name, the
// clock moved by hand, the progress read back from the data folder.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "content/Configure.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "progress/GameData.h"
#include "screens/MapScene.h"
#include "screens/SceneFlow.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

using engine::DateTime;

class EconomyFlowTest : public GameFixture {
 protected:
  void SetUp() override {
    DateTime::SetClockForTesting([this] { return now; });
    GameFixture::SetUp();
  }
  void TearDown() override {
    engine::SetWriteFaultForTesting({});
    GameFixture::TearDown();
    DateTime::SetClockForTesting({});
  }

  // The app dies once `writes` more files have been replaced: nothing after reaches the disk.
  static void DieAfterWrites(int writes) {
    engine::SetWriteFaultForTesting([writes, done = 0](engine::WriteStep step) mutable {
      if (done >= writes) return engine::WriteFault::CRASH;
      done += step == engine::WriteStep::RENAME ? 1 : 0;
      return engine::WriteFault::NONE;
    });
  }
  // The app, killed, is started again on what reached the disk.
  void StartAgainAfterDeath() {
    player.reset();
    engine.reset();
    engine::SetWriteFaultForTesting({});
    Relaunch();
  }

  void OpenMap() {
    GoToMap();
    Frame();
    Frame();
    ASSERT_NE(MapScene::Instance.Get(), nullptr);
  }
  // The clock moves on; a few frames see it.
  void Wait(std::int64_t seconds) {
    now += seconds;
    Frames(3);
  }
  [[nodiscard]] std::string LabelOf(const std::string& name) const {
    engine::GameObject* object = engine->Find(name);
    const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // Plays `level` from the map for a life, then comes back to the map.
  void PlayAndReturn(int level) {
    ASSERT_TRUE(Tap("Level " + std::to_string(level)));
    ASSERT_TRUE(Tap("Play Button"));
    ASSERT_TRUE(RunUntilScreen(kPlayScreen));
    OpenMap();
  }

  std::int64_t now = 1798000000;
};

TEST_F(EconomyFlowTest, PlayTakesALifeThatComesBackOverTimeWhateverScreenIsShown) {
  OpenMap();
  EXPECT_EQ(LabelOf("Timer Text"), "5/5");
  PlayAndReturn(1);
  EXPECT_EQ(configure().life, 4);
  EXPECT_EQ(LabelOf("Life Text"), "4");
  EXPECT_EQ(LabelOf("Timer Text"), "20:00");
  Wait(60);
  EXPECT_EQ(LabelOf("Timer Text"), "19:00");
  // The title in between: its time counts once, when the map is back.
  for (int visit = 0; visit < 3; ++visit) {
    GoToTitle();
    Frame();
    Wait(100);
    OpenMap();
  }
  EXPECT_EQ(LabelOf("Timer Text"), "14:00");
  // Closed for longer than the rest of the countdown.
  engine->SendApplicationQuit();
  Relaunch();
  now += 900;
  OpenMap();
  EXPECT_EQ(configure().life, 5);
  EXPECT_EQ(LabelOf("Timer Text"), "5/5");
}

TEST_F(EconomyFlowTest, TheLivesDisplayOpensTheRefillThatPaysForEveryMissingLife) {
  OpenMap();
  PlayAndReturn(1);
  PlayAndReturn(1);
  // The app killed with no pause or quit: the lives spent were stored as they went.
  Relaunch();
  OpenMap();
  ASSERT_EQ(configure().life, 3);
  const int price = 2 * configure().recoveryCostPerLife;
  GameData::instance->SavePlayerCoin(price + 1);
  ASSERT_TRUE(Tap("LifeBar"));
  ASSERT_TRUE(IsOpen("LifePopup(Clone)"));
  EXPECT_EQ(LabelOf("Life Remain"), "Life: 3/5");
  ASSERT_TRUE(Tap("LifePopup(Clone)", "Refill Button"));
  EXPECT_EQ(configure().life, 5);
  EXPECT_EQ(GameData::instance->playerCoin, 1);
  EXPECT_EQ(LabelOf("Coins Text"), "1") << "the map's coin label follows";
  EXPECT_EQ(LabelOf("Timer Text"), "5/5");
  Relaunch();
  EXPECT_EQ(GameData::instance->playerCoin, 1);
  EXPECT_EQ(configure().life, 5) << "the refill was stored at once";
}

// However early the app dies during a refill, the coins are never gone without the lives.
TEST_F(EconomyFlowTest, ARefillCutShortNeverChargesWithoutGivingTheLives) {
  const int start = 1000;
  const int price = configure().recoveryCostPerLife;
  bool finished = false;
  for (int writes = 0; !finished && writes < 10; ++writes) {
    SCOPED_TRACE("dies after " + std::to_string(writes) + " files written");
    OpenMap();
    if (configure().life == configure().maxLife) PlayAndReturn(1);
    ASSERT_EQ(configure().life, configure().maxLife - 1);
    GameData::instance->SavePlayerCoin(start);
    ASSERT_TRUE(Tap("LifeBar"));
    DieAfterWrites(writes);
    ASSERT_TRUE(Tap("LifePopup(Clone)", "Refill Button"));
    StartAgainAfterDeath();
    const int coins = GameData::instance->playerCoin;
    ASSERT_TRUE(coins == start || coins == start - price) << coins;
    if (coins == start - price) {
      EXPECT_EQ(configure().life, configure().maxLife) << "charged, so delivered";
    }
    finished = coins == start - price && configure().life == configure().maxLife;
  }
  EXPECT_TRUE(finished) << "a refill the app lives through is kept whole";
}

// The same for the life a win gives back: the result is never kept without it.
TEST_F(EconomyFlowTest, AWinCutShortNeverKeepsTheResultWithoutTheLifeBack) {
  LevelPicture won = OneRunBoard();
  won.targets.clear();
  bool finished = false;
  for (int writes = 0; !finished && writes < 10; ++writes) {
    SCOPED_TRACE("dies after " + std::to_string(writes) + " files written");
    OpenMap();
    if (configure().life == configure().maxLife) PlayAndReturn(1);
    ASSERT_EQ(configure().life, configure().maxLife - 1);
    Open(won);
    DieAfterWrites(writes);
    Swipe(2, 1, SWAP_DIRECTION::TOP);
    ASSERT_TRUE(IsOpen("WinPopup(Clone)"));
    StartAgainAfterDeath();
    const bool saved = GameData::instance->GetLevelScore(won.level) > 0;
    if (saved) {
      EXPECT_EQ(configure().life, configure().maxLife) << "the result kept, so the life too";
    }
    finished = saved && configure().life == configure().maxLife;
  }
  EXPECT_TRUE(finished);
}

TEST_F(EconomyFlowTest, ABeginBoosterBoughtFromItsSlotIsTickedForTheComingLevel) {
  struct Case {
    int coinsShort;  // below the price
    bool bought;
  };
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.coinsShort);
    GameData& progress = *GameData::instance;
    const int price = configure().beginRainbowCost1;
    progress.SaveTogether([&] {
      progress.SaveOpendedLevel(24);
      progress.SaveBeginRainbow(0);
      progress.SavePlayerCoin(price - c.coinsShort);
    });
    OpenMap();
    ASSERT_TRUE(Tap("Level 24"));
    ASSERT_TRUE(Tap("Booster Slot 2"));
    ASSERT_TRUE(IsOpen("BeginBooster2Popup(Clone)"));
    ASSERT_TRUE(Tap("BeginBooster2Popup(Clone)", "Buy Package 1"));
    RunFor(0.6);
    engine::GameObject* slot = engine->Find("Booster Slot 2");
    ASSERT_NE(slot, nullptr);
    if (c.bought) {
      EXPECT_EQ(GameData::instance->playerCoin, 0);
      EXPECT_EQ(GameData::instance->beginRainbow, configure().package1Amount);
      EXPECT_FALSE(engine->Find("BeginBooster2Popup(Clone)"));
      EXPECT_TRUE(configure().beginRainbow) << "selected for the level";
      EXPECT_TRUE(slot->FindChild("Tick")->activeSelf());
      EXPECT_FALSE(slot->FindChild("Add")->activeSelf());
      EXPECT_EQ(LabelOf("Coins Text"), "0");
    } else {
      EXPECT_TRUE(IsOpen("ShopPopupMap(Clone)"));
      EXPECT_TRUE(IsOpen("BeginBooster2Popup(Clone)"));
      EXPECT_EQ(GameData::instance->playerCoin, price - 1);
      EXPECT_EQ(GameData::instance->beginRainbow, 0);
      EXPECT_FALSE(configure().beginRainbow);
      EXPECT_FALSE(slot->FindChild("Tick")->activeSelf());
    }
    Relaunch();
    EXPECT_EQ(GameData::instance->playerCoin, c.bought ? 0 : price - 1);
    EXPECT_EQ(GameData::instance->beginRainbow, c.bought ? configure().package1Amount : 0);
  }
}

}  // namespace
}  // namespace testing_support
