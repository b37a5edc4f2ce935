// A new player's first session, played from the title screen with real taps and swipes.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/SoundAssets.h"
#include "board/Board.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "match/LegalMoves.h"
#include "match/TutorialGates.h"
#include "progress/GameData.h"
#include "screens/Help.h"
#include "screens/SceneFlow.h"
#include "screens/TutorialScript.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

[[nodiscard]] std::string ClipOf(const std::string& path) {
  for (const SoundAsset& asset : SoundAssets())
    if (path == asset.path) return asset.clip;
  return path;
}

class FirstSession : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::SetLogSinkForTesting([this](engine::LogLevel level, std::string_view text) {
      if (level != engine::LogLevel::INFO) problems.emplace_back(text);
    });
  }
  void TearDown() override {
    engine::SetLogSinkForTesting({});
    GameFixture::TearDown();
  }

  // The clips asked for so far, by name, in order.
  [[nodiscard]] std::vector<std::string> Sounds() const {
    std::vector<std::string> clips;
    for (const engine::PlayedSound& sound : backend->recordedAudio().played) clips.push_back(ClipOf(sound.clip));
    return clips;
  }
  // Whether `wanted` appears in the sounds in this order (other sounds may come between).
  [[nodiscard]] bool InOrder(const std::vector<std::string>& wanted) const {
    std::size_t next = 0;
    for (const std::string& clip : Sounds())
      if (next < wanted.size() && clip == wanted[next]) ++next;
    return next == wanted.size();
  }
  [[nodiscard]] bool WaitingForThePlayer() const {
    return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP && !Board::Instance->lockSwap;
  }

  std::vector<std::string> problems;
};

TEST_F(FirstSession, FromTheTitleThroughLevelOnesTutorialAndAWinToLevelTwosPopup) {
  engine->LoadScreen(kTitleScreen);
  Frame();
  ASSERT_EQ(engine->activeScreenName(), kTitleScreen);
  ASSERT_EQ(GameData::instance->GetOpendedLevel(), 1);

  // Touch to start: the loading overlay, then the map.
  ASSERT_TRUE(Tap("Play Button"));
  EXPECT_NE(engine->Find("Loading Bar"), nullptr);
  EXPECT_EQ(engine->activeScreenName(), kTitleScreen);
  ASSERT_TRUE(RunUntilScreen(kMapScreen));
  ASSERT_TRUE(RunFor(1));

  ASSERT_TRUE(Tap("Level 1"));
  ASSERT_TRUE(IsOpen("LevelPopup(Clone)"));
  ASSERT_TRUE(Tap("LevelPopup(Clone)", "Play Button"));
  EXPECT_NE(engine->Find("Loading Bar"), nullptr);
  ASSERT_TRUE(RunUntilScreen(kPlayScreen));
  ASSERT_TRUE(player->RunUntil([&] { return WaitingForThePlayer(); }, 30));
  ASSERT_EQ(engine->activeScreenName(), kPlayScreen);
  ASSERT_EQ(LevelLoader::instance->level, 1);

  // The tutorial, step by step, with its taught swap.
  ASSERT_TRUE(Help::instance && Help::instance->help);
  const std::vector<TutorialStep>& script = TutorialScript(1);
  for (int step = 1; step <= static_cast<int>(script.size()); ++step) {
    SCOPED_TRACE("tutorial step " + std::to_string(step));
    ASSERT_NE(engine->Find(TutorialOverlayName(1, step)), nullptr);
    if (const TutorialGate* gate = FindTutorialGate(1, step)) {
      const int w = board().columns();
      const int before = board().moveLeft;
      Swipe(gate->cellA / w, gate->cellA % w, gate->directionA);
      ASSERT_EQ(board().moveLeft, before - 1) << "the taught swap counts";
    } else {
      ASSERT_TRUE(Tap("Help Next"));
    }
  }
  ASSERT_FALSE(Help::instance && Help::instance->help);

  // Then plain play until the level ends: the first legal move each time.
  for (int moves = 0; board().state == GAME_STATE::WAITING_USER_SWAP && moves < 60; ++moves) {
    const std::vector<SwapMove> legal = LegalMoves(board());
    ASSERT_FALSE(legal.empty());
    Swipe(legal.front().i, legal.front().j, legal.front().direction);
    ASSERT_TRUE(player->RunUntil([&] { return board().state != GAME_STATE::DESTROYING_ITEMS && !board().lockSwap; }, 60) ||
                board().state == GAME_STATE::PRE_WIN_AUTO_PLAYING || board().state == GAME_STATE::OPENING_POPUP);
  }
  ASSERT_TRUE(player->RunUntil([&] { return board().state == GAME_STATE::OPENING_POPUP; }, 120));
  ASSERT_TRUE(player->RunUntil([&] { return engine->Find("Continue Button") != nullptr; }, 10));
  EXPECT_EQ(GameData::instance->GetOpendedLevel(), 2) << "the win opens level 2";

  const int stars = board().star;
  ASSERT_GE(stars, 1);

  // Continue: back to the map behind the overlay, where level 2's popup opens by itself.
  ASSERT_TRUE(Tap("Continue Button"));
  EXPECT_NE(engine->Find("Loading Bar"), nullptr);
  ASSERT_TRUE(RunUntilScreen(kMapScreen));
  ASSERT_TRUE(player->RunUntil([&] { return IsOpen("LevelPopup(Clone)"); }, 5));
  EXPECT_EQ(LevelLoader::instance->level, 2);
  EXPECT_EQ(GameData::instance->GetOpendedLevel(), 2);

  // Every sound the way asked for it, in order: the taps, the level's target, the tutorial's next,
  // its taught swap and crush, its last word's OK, the win and its stars, and the tap on
  // continue; one click per tap.
  std::vector<std::string> wanted{"buttonClick", "buttonClick", "buttonClick", "UIPopupTarget", "buttonClick", "swap",
                                  "cookieCrush", "buttonClick", "UIPopupWin"};
  for (int star = 1; star <= stars; ++star) wanted.push_back("star" + std::to_string(star));
  wanted.push_back("buttonClick");
  EXPECT_TRUE(InOrder(wanted)) << ::testing::PrintToString(Sounds());
  const std::vector<std::string> heard = Sounds();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "buttonClick"), 6);
  EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
}  // namespace testing_support
