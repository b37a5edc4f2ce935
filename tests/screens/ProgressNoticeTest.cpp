// What the player is told about their saved progress, through the headless game: a save found
// damaged or holding values no game writes, on whatever screen comes first, and saves that keep
// failing, on the screen where they fail.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MapScreen.h"
#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "progress/GameData.h"
#include "progress/SaveContainer.h"
#include "screens/Popup.h"
#include "screens/ProgressNotice.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// Popups are looked up by the name of their object, so this text must match that name exactly or
// Shown() comes back empty and Notices() stays at 0.
constexpr const char* kNotice = "ProgressNoticePopup(Clone)";

class ProgressNoticeTest : public GameFixture {
 protected:
  // Collects every log line above or beside INFO in `problems`, so a test can count how often the
  // game complained. The sink goes in after the base set-up, so lines logged during that set-up
  // are not counted.
  void SetUp() override {
    GameFixture::SetUp();
    engine::SetLogSinkForTesting([this](engine::LogLevel level, std::string_view text) {
      if (level != engine::LogLevel::INFO) problems.emplace_back(text);
    });
  }
  // The fault and the sink are set through free functions, not on the fixture, so they would stay
  // in force after the test. The sink also captures `this` and must be gone before the fixture is
  // destroyed.
  void TearDown() override {
    engine::SetWriteFaultForTesting({});
    engine::SetLogSinkForTesting({});
    GameFixture::TearDown();
  }

  // The message on the notice open now; empty when none is.
  [[nodiscard]] static std::string Shown() {
    // The cast gives null both when nothing is open and when the open popup has another type, so
    // either case ends as an empty string.
    const auto* notice = dynamic_cast<const UIProgressNoticePopup*>(Popup::FindOpen(kNotice));
    return notice && notice->message ? notice->message->text : std::string();
  }
  // Notices up now, one that is closing included.
  [[nodiscard]] static int Notices() {
    int count = 0;
    for (const Popup* popup : Popup::Live()) count += popup->gameObject()->name == kNotice ? 1 : 0;
    return count;
  }
  // The run of one second is for the closing popup, which Notices() still counts until it is gone.
  void Dismiss() {
    ASSERT_TRUE(Tap(kNotice, "OK Button"));
    ASSERT_TRUE(RunFor(1));
    EXPECT_EQ(Notices(), 0);
  }
  [[nodiscard]] std::string SavePath() const { return (dataFolder / Configure::game_data).string(); }

  std::vector<std::string> problems;
};

TEST_F(ProgressNoticeTest, WhatTheStartFoundIsToldOnceOnTheFirstScreenWhicheverItIs) {
  // The container is well formed and one value in it is impossible, 99 stars, so the notice should
  // speak of a part of the progress rather than of starting afresh.
  const std::string stars99 = WriteStringContainer(
      R"({"player_coin":50,"opened_level":2,"single_breaker":1,"row_breaker":1,"column_breaker":1,)"
      R"("rainbow_breaker":1,"oven_breaker":1,"begin_five_moves":1,"begin_rainbow":1,"begin_bomb_breaker":1,)"
      R"("level_statistics":[{"level_number":1,"level_score":900,"level_star":99}]})");
  struct Case {
    const char* what;
    std::string bytes;
    const char* screen;
    const char* words;
  };
  const Case cases[] = {
      {"a torn save, the title first", "torn", kTitleScreen, "could not be read, so the game starts afresh"},
      {"99 stars, the map first", stars99, kMapScreen, "Part of your saved progress could not be read"},
      {"a torn save, a level first", "torn", kPlayScreen, "could not be read, so the game starts afresh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears whatever the last case left in the data folder, so the bytes written next are all the
    // start can find.
    for (const auto& entry : fs::directory_iterator(dataFolder)) fs::remove_all(entry.path());
    ASSERT_TRUE(engine::WriteFileAtomic(SavePath(), c.bytes));
    Relaunch();
    // The play screen needs a board, so it is reached through Open(); the other two load by name
    // alone.
    if (std::string(c.screen) == kPlayScreen) {
      Open(OneRunBoard());
    } else {
      engine->LoadScreen(c.screen);
      ASSERT_TRUE(RunFor(1));
    }
    ASSERT_EQ(engine->activeScreenName(), c.screen);
    EXPECT_NE(Shown().find(c.words), std::string::npos) << "shown: \"" << Shown() << "\"";
    EXPECT_EQ(Notices(), 1);
    Dismiss();

    engine->LoadScreen(kMapScreen);
    ASSERT_TRUE(RunFor(1));
    EXPECT_EQ(Notices(), 0) << "told once";
    // The file is not written again before this second start, so a notice here would mean the
    // first start's finding had been told twice.
    Relaunch();
    engine->LoadScreen(kTitleScreen);
    ASSERT_TRUE(RunFor(1));
    EXPECT_EQ(Notices(), 0) << "and not again at the next start";
  }
}

TEST_F(ProgressNoticeTest, SavesThatKeepFailingAreSaidOnceUntilOneWorks) {
  Open(OneRunBoard());
  GameData& data = *GameData::instance;
  // Fails the WRITE step alone and lets the other steps of an atomic write go on as usual.
  const auto fullDisk = [](engine::WriteStep step) {
    return step == engine::WriteStep::WRITE ? engine::WriteFault::FAIL : engine::WriteFault::NONE;
  };
  engine::SetWriteFaultForTesting(fullDisk);
  for (int coin = 1; coin <= 20; ++coin) {
    data.SavePlayerCoin(coin);
    Frame();
  }
  // Has to stop the test on failure, because the next lines index problems[0].
  ASSERT_EQ(problems.size(), 1u) << "one line for the whole run of failures";
  EXPECT_NE(problems[0].find("cannot write " + SavePath()), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("No space left on device"), std::string::npos) << problems[0];
  EXPECT_NE(Shown().find("Your progress could not be saved (No space left on device)"), std::string::npos) << Shown();
  EXPECT_EQ(Notices(), 1);
  Dismiss();
  // Still the same run of failures: dismissing the notice does not make the next failed save news.
  data.SavePlayerCoin(21);
  Frame();
  EXPECT_EQ(Notices(), 0);

  // A save that works ends the run; the next failure is a new one, and is said.
  engine::SetWriteFaultForTesting({});
  // No frame passes before the fault returns, so this save has to reach the disk within the call
  // itself.
  data.SavePlayerCoin(22);
  engine::SetWriteFaultForTesting(fullDisk);
  data.SavePlayerCoin(23);
  Frame();
  // One line for the failures from 1 to 21 and one for 23, with the working save of 22 between
  // them.
  EXPECT_EQ(problems.size(), 2u);
  EXPECT_EQ(Notices(), 1);
  engine::SetWriteFaultForTesting({});
  Relaunch();
  // 23 was set in memory but its write failed, so the new start reads 22 from the file.
  EXPECT_EQ(GameData::instance->playerCoin, 22) << "the last save that worked";
}

}  // namespace
}  // namespace testing_support
