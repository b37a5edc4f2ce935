/*
 * Drives the lives display through a running app while the test holds the clock, checking how
 * lives are spent, come back with time, survive a kill and are bought. Test code moves `now`;
 * frames let the display see it; labels, `Configure` and the stored prefs are then read back. Most
 * cases follow one path: `Store` writes lives, countdown and moment, `Kill` starts the app again
 * on the same data, and `Show` builds the display that counts the time away. `Boot` has to run
 * after each relaunch, because it sets the tuning and registers the screens these steps use. The
 * last test needs no app and checks the label text alone.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "app/EconomyViews.h"
#include "app/PlayScreen.h"
#include "content/Configure.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "progress/Life.h"
#include "progress/Lives.h"
#include "progress/GameData.h"
#include "screens/PopupOpener.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

using engine::DateTime;

constexpr std::int64_t kStart = 1798000000;  // a moment in December 2026
constexpr const char* kLivesScreen = "LivesScreen";
constexpr const char* kElsewhere = "Elsewhere";

// The app with one screen that shows the lives display and one that does not, a clock the test
// moves, and a recovery time of ten minutes for five lives.
class LivesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Game time comes from `now` alone, so frames can run without a second passing. The clock is
    // set before `Boot`, so the first start already sees it.
    DateTime::SetClockForTesting([this] { return now; });
    engine::SetLogSinkForTesting([this](engine::LogLevel level, std::string_view text) {
      // Everything above INFO is gathered, which lets a test demand silence by comparing with an
      // empty string.
      if (level != engine::LogLevel::INFO) warnings += std::string(text) + "\n";
    });
    Boot();
  }
  void TearDown() override {
    // Both hooks hold `this`, so they are taken out before the fixture is destroyed; left in
    // place, a later call would reach a dead object.
    DateTime::SetClockForTesting({});
    engine::SetLogSinkForTesting({});
    GameFixture::TearDown();
  }

  // What a start of the app does, on the same data folder.
  void Boot() {
    // A failed ASSERT in a helper ends the helper only; the calling test runs on.
    ASSERT_TRUE(EnsureAppObjects());
    Configure& tuning = configure();
    // 0 h 10 min 0 s makes one recovery 600 seconds, the figure behind every label below, and a
    // missing life costs 60 coins.
    tuning.maxLife = 5;
    tuning.lifeRecoveryHour = 0;
    tuning.lifeRecoveryMinute = 10;
    tuning.lifeRecoverySecond = 0;
    tuning.recoveryCostPerLife = 60;
    RegisterEconomyPopups();
    engine->RegisterScreen(kLivesScreen, [] {
      engine::GameObject* canvas = engine::GameObject::Create("Canvas");
      canvas->AddComponent<engine::Canvas>();
      BuildLifeBar(canvas, {0.5f, 1}, {0, -60});
    });
    engine->RegisterScreen(kElsewhere, [] { engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>(); });
  }
  // The app killed and started again: nothing is written on the way out.
  void Kill() {
    Relaunch();
    Boot();
  }
  void Show(const char* screen) {
    engine->LoadScreen(screen);
    Frame();
    Frame();
  }
  // The clock moves on; a few frames see it.
  void Wait(std::int64_t seconds) {
    now += seconds;
    Frames(3);
  }

  [[nodiscard]] Configure& configure() const { return *Configure::instance; }
  // Looked up on each call, because loading a screen builds a new bar and an old pointer would not
  // outlive the change. It is null on a screen without the bar.
  [[nodiscard]] Life* display() const {
    engine::GameObject* bar = engine->Find("LifeBar");
    return bar ? bar->GetComponent<Life>() : nullptr;
  }
  [[nodiscard]] std::string TimerLabel() const { return display() ? display()->timerText->text : "no display"; }
  [[nodiscard]] std::string LifeLabel() const { return display() ? display()->lifeText->text : "no display"; }

  // Lives as the store holds them after a quit at `moment`.
  void Store(int life, float timer, const std::string& moment) {
    // This writes to the store only and leaves the running `Configure` as it is, so callers follow
    // it with `Kill` to make the app start from these values.
    engine::Prefs& prefs = engine->prefs();
    prefs.SetInt(Configure::stringLife, life);
    prefs.SetFloat(Configure::stringTimer, timer);
    prefs.SetString(Configure::exit_date_time, moment);
    ASSERT_TRUE(prefs.Save());
  }
  [[nodiscard]] static std::string At(std::int64_t moment) { return DateTime::ToIso8601(moment); }

  // As a tap on the lives display opens it.
  void OpenLifePopup() {
    // `RunFor` plays frames for the popup but does not move `now`, so the countdown stands still
    // while it opens.
    auto* opener = engine::GameObject::Create("Life Popup Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = kLifePopupTemplate;
    ASSERT_NE(opener->OpenPopup(), nullptr);
    RunFor(1);
  }
  [[nodiscard]] std::string PopupText(const char* name) const {
    engine::GameObject* object = engine->Find(name);
    return object ? object->GetComponent<engine::Text>()->text : "nothing named so";
  }

  std::int64_t now = kStart;
  std::string warnings;
};

TEST_F(LivesTest, FirstVisitShowsFullLivesAndStoresThem) {
  ASSERT_FALSE(engine->prefs().HasKey(Configure::stringLife));
  Show(kLivesScreen);
  EXPECT_EQ(configure().life, 5);
  EXPECT_EQ(LifeLabel(), "5");
  EXPECT_EQ(TimerLabel(), "5/5");
  Kill();
  // The fallback of -1 tells a missing key from a stored number.
  EXPECT_EQ(engine->prefs().GetInt(Configure::stringLife, -1), 5) << "the first visit writes the lives";
}

TEST_F(LivesTest, ASpentLifeComesBackAfterOneFullRecoveryTime) {
  Show(kLivesScreen);
  display()->ReduceLife(1);
  Frame();
  EXPECT_EQ(configure().life, 4);
  EXPECT_EQ(TimerLabel(), "10:00");
  // Frames within the same second, and the seconds before the end, give nothing back.
  Frames(200);
  EXPECT_EQ(configure().life, 4);
  Wait(1);
  EXPECT_EQ(TimerLabel(), "09:59");
  // 1 + 598 = 599 of the 600 seconds are gone, so one second is left and the life is still out.
  Wait(598);
  EXPECT_EQ(TimerLabel(), "00:01");
  EXPECT_EQ(configure().life, 4);
  Wait(1);
  EXPECT_EQ(configure().life, 5);
  EXPECT_EQ(LifeLabel(), "5");
  EXPECT_EQ(TimerLabel(), "5/5");
  EXPECT_EQ(configure().timer, 0);
}

TEST_F(LivesTest, SpendingDuringACountdownKeepsItsPlace) {
  Show(kLivesScreen);
  display()->ReduceLife(1);
  // 600 - 250 leaves 350 seconds, which is 05:50; the second spend must not set it back to 10:00.
  Wait(250);
  display()->ReduceLife(1);
  Frame();
  EXPECT_EQ(configure().life, 3);
  EXPECT_EQ(TimerLabel(), "05:50") << "the running countdown goes on";
  // The remaining 350 seconds bring one life, 3 to 4. One is still missing, so a new countdown of
  // 600 starts.
  Wait(350);
  EXPECT_EQ(configure().life, 4);
  EXPECT_EQ(TimerLabel(), "10:00");
}

TEST_F(LivesTest, NoLifeIsSpentBelowZero) {
  Store(0, 300, At(now));
  Kill();
  Show(kLivesScreen);
  // With nothing to spend, the call must leave the countdown alone too: 300 seconds still read
  // 05:00.
  display()->ReduceLife(1);
  EXPECT_EQ(configure().life, 0);
  EXPECT_EQ(TimerLabel(), "05:00");
}

TEST_F(LivesTest, TheTimeAwayIsCountedFromTheRunningCountdown) {
  struct Case {
    const char* what;
    int life;
    // Seconds left until the next life at the stored moment, not seconds already waited.
    float timer;
    std::int64_t away;
    int lifeAfter;
    const char* label;
  };
  // The first life takes what is left of the timer, each further one a full 600. With 2 lives,
  // timer 100 and 730 away: 100 gives the third, 600 the fourth, and the last 30 leave 570, or
  // 09:30. A stored 5000 is cut to 600 first, so 30 away also gives 09:30.
  const Case cases[] = {
      {"less than the timer", 3, 100, 50, 3, "00:50"},
      {"exactly the timer", 3, 100, 100, 4, "10:00"},
      {"the timer and a bit", 3, 100, 150, 4, "09:10"},
      {"the timer and one period", 3, 100, 700, 5, "5/5"},
      {"both missing lives", 3, 100, 800, 5, "5/5"},
      {"two lives and part of a third", 2, 100, 730, 4, "09:30"},
      {"years", 0, 100, 400000000, 5, "5/5"},
      {"a timer no countdown can hold", 3, 5000, 30, 3, "09:30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store(c.life, c.timer, At(now));
    Kill();
    // The time passes before the lives screen is loaded, so it can only be counted from the stored
    // moment.
    Wait(c.away);
    Show(kLivesScreen);
    EXPECT_EQ(configure().life, c.lifeAfter);
    EXPECT_EQ(TimerLabel(), c.label);
    // What the display shows was stored with its moment: a second start counts nothing again.
    Kill();
    Show(kLivesScreen);
    EXPECT_EQ(configure().life, c.lifeAfter);
    EXPECT_EQ(TimerLabel(), c.label);
    // Nothing clears `warnings` in this loop, so a line logged by an earlier case fails here as
    // well.
    EXPECT_EQ(warnings, "");
  }
}

TEST_F(LivesTest, AMomentThatCannotBeUsedCountsNoTimeAwayAndTheCountdownGoesOn) {
  struct Case {
    const char* what;
    std::string moment;
    const char* warning;  // part of the line logged; empty for none
  };
  const Case cases[] = {
      {"after now", At(kStart + 86400), "after now"},
      {"the old local form", "12/24/2026 02:00:00", "cannot be read"},
      {"garbage", "yesterday", "cannot be read"},
      {"a date that does not exist", "2026-02-30T10:00:00+00:00", "cannot be read"},
      {"never set", Lives::kNeverSet, ""},
      {"a megabyte of text", std::string(1000000, '7'), "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round moves the clock by 30 seconds, while the case "after now" is built from `kStart`;
    // going back keeps it exactly one day ahead.
    now = kStart;
    warnings.clear();
    Store(3, 100, c.moment);
    Kill();
    Show(kLivesScreen);
    EXPECT_EQ(configure().life, 3) << "no lives granted";
    EXPECT_EQ(TimerLabel(), "01:40");
    // An empty `warning` means the case must log nothing. The failure message is cut to 200
    // characters, since a line could carry the megabyte of text.
    if (*c.warning)
      EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings.substr(0, 200);
    else
      EXPECT_EQ(warnings, "");
    EXPECT_LT(warnings.size(), 200u) << "the line quotes the stored text whole";
    Wait(30);
    EXPECT_EQ(TimerLabel(), "01:10") << "the countdown is not frozen";
    warnings.clear();
    // 100 - 30 = 70 seconds, or 01:10. The kill writes nothing, so the same label after it,
    // without a warning, needs a usable moment already in the store.
    Kill();
    Show(kLivesScreen);
    EXPECT_EQ(TimerLabel(), "01:10") << "the moment put in its place was stored";
    EXPECT_EQ(warnings, "");
  }
}

TEST_F(LivesTest, LeavingTheLivesScreenAndComingBackCountsTheTimeOnce) {
  Show(kLivesScreen);
  display()->ReduceLife(1);
  Wait(100);
  EXPECT_EQ(TimerLabel(), "08:20");
  // 100 seconds on the screen and 3 x 50 away make 250, leaving 350 or 05:50. Counting a visit
  // twice would show less.
  for (int visit = 0; visit < 3; ++visit) {
    Show(kElsewhere);
    Wait(50);
    Show(kLivesScreen);
  }
  EXPECT_EQ(TimerLabel(), "05:50");
  EXPECT_EQ(configure().life, 4);
}

TEST_F(LivesTest, TimeInALevelCountsEvenWhenTheAppDiesAfterAPause) {
  Show(kLivesScreen);
  display()->ReduceLife(1);
  Wait(100);
  Show(kElsewhere);
  Wait(100);
  // The pause comes on a screen without the display. The 100 seconds before it, the 100 in view of
  // the display and the 100 after the kill must add up to 300.
  engine->SendApplicationPause(true);
  Kill();
  Wait(100);
  Show(kLivesScreen);
  EXPECT_EQ(TimerLabel(), "05:00");
}

TEST_F(LivesTest, AReturnToTheForegroundCatchesUpFromTheStore) {
  Show(kLivesScreen);
  display()->ReduceLife(1);
  Wait(10);
  engine->SendApplicationPause(true);
  // The clock is moved without frames, as in the background. 10 + 600 passes the 600 needed for
  // the one missing life.
  now += 600;
  engine->SendApplicationPause(false);
  EXPECT_FALSE(display()->runTimer) << "the next frame catches up";
  Frame();
  EXPECT_EQ(configure().life, 5);
  EXPECT_EQ(TimerLabel(), "5/5");
}

TEST_F(LivesTest, AFullRefillCostsThePriceOfTheLivesMissingAtTheTap) {
  Store(3, 100, At(now));
  Kill();
  Show(kLivesScreen);
  // Two missing lives cost 2 x 60 = 120, more than these 100 coins, so the refill can succeed only
  // if the price is taken again at the tap.
  GameData::instance->SavePlayerCoin(100);
  OpenLifePopup();
  EXPECT_EQ(PopupText("Life Remain"), "Life: 3/5");
  EXPECT_EQ(PopupText("Cost"), "120");
  // A life comes back while the popup is open: one missing life is 60 coins, which 100 pay.
  Wait(100);
  EXPECT_EQ(PopupText("Life Remain"), "Life: 4/5");
  ASSERT_TRUE(Tap("LifePopup(Clone)", "Refill Button"));
  EXPECT_EQ(GameData::instance->playerCoin, 40);
  EXPECT_EQ(configure().life, 5);
  EXPECT_EQ(TimerLabel(), "5/5");
  EXPECT_EQ(PopupText("Life Remain"), "Life: 5/5");
  EXPECT_FALSE(engine->Find("Refill Button")) << "nothing left to buy";
  EXPECT_FALSE(IsOpen("ShopPopupMap(Clone)"));
  Kill();
  EXPECT_EQ(GameData::instance->playerCoin, 40);
  Show(kLivesScreen);
  EXPECT_EQ(configure().life, 5) << "the refill was stored";
}

TEST_F(LivesTest, ARefillNeedsMoreCoinsThanItsPrice) {
  // The price is 2 x 60 = 120. Having exactly that is refused as well: the shop opens, and coins
  // and lives stay as they were.
  for (const int coins : {120, 119, 0}) {
    SCOPED_TRACE(coins);
    Store(3, 100, At(now));
    Kill();
    Show(kLivesScreen);
    GameData::instance->SavePlayerCoin(coins);
    OpenLifePopup();
    ASSERT_TRUE(Tap("LifePopup(Clone)", "Refill Button"));
    EXPECT_TRUE(IsOpen("ShopPopupMap(Clone)"));
    EXPECT_EQ(GameData::instance->playerCoin, coins);
    EXPECT_EQ(configure().life, 3);
  }
}

TEST(LifeTimerText, ShowsMinutesOrHoursAndTheFullCount) {
  struct Case {
    int life;
    float timer;
    bool hours;
    const char* text;
  };
  // Fractions are cut, not rounded, so 59.9 reads 00:59. 3725 is 3600 + 2 x 60 + 5, or 01:02:05.
  // At 5 of 5 lives the count is shown whatever the timer or the form with hours says.
  const Case cases[] = {
      {4, 1200, false, "20:00"}, {4, 59.9f, false, "00:59"}, {0, 0, false, "00:00"},
      {4, 3725, true, "01:02:05"}, {4, 59, true, "00:00:59"}, {5, 0, false, "5/5"}, {5, 120, true, "5/5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Life::TimerText(c.life, 5, c.timer, c.hours), c.text) << c.timer;
}

}  // namespace
}  // namespace testing_support
