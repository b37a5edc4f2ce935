#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "ads/AdService.h"
#include "app/EconomyViews.h"
#include "audio/BackgroundMusic.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "engine/AnimatedButton.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "match/TutorialGates.h"
#include "progress/GameData.h"
#include "screens/PlayScreenPort.h"
#include "screens/PopupOpener.h"
#include "screens/SceneFlow.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

// A play screen with the local ad network answering after half a second and always filling
// unless a test says otherwise; interstitials keep the gap the game ships with.
class AdsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    TuneAds();
    engine::SetLogSinkForTesting([this](engine::LogLevel, std::string_view text) { log += std::string(text) + "\n"; });
  }
  void TuneAds() {
    Configure& tuning = configure();
    tuning.adLoadSeconds = 0.5f;
    tuning.adFillRate = 1;
    tuning.adFailingUnit.clear();
    tuning.adRewardedSeconds = 3;
    tuning.adRetrySeconds = 4;
  }
  void TearDown() override {
    engine::SetLogSinkForTesting({});
    GameFixture::TearDown();
  }

  [[nodiscard]] static AdService& ads() { return *AdService::Instance; }
  [[nodiscard]] int Logged(const std::string& text) const {
    int count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
  }
  [[nodiscard]] float MusicVolume() const {
    BackgroundMusic* music = BackgroundMusic::Instance;
    return music && music->source() ? music->source()->volume() : -1;
  }
  void OpenShop() {
    auto* opener = engine::GameObject::Create("Shop Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = kShopPopupPlay;
    ASSERT_NE(opener->OpenPopup(), nullptr);
    RunFor(1);
  }
  [[nodiscard]] bool WatchButtonLive() const {
    engine::GameObject* button = engine->Find("Watch Video Button");
    return button && button->GetComponent<engine::AnimatedButton>()->interactable;
  }

  // The house ads on screen now (the network makes their views under the service's object).
  [[nodiscard]] int InterstitialsShown() const {
    engine::GameObject* host = ads().gameObject();
    int count = 0;
    for (int k = 0; k < host->childCount(); ++k)
      if (host->GetChild(k)->name == "Interstitial Ad" && host->GetChild(k)->activeInHierarchy()) ++count;
    return count;
  }
  // The interstitial that was asked for, if one shows, watched for `seconds` and closed. Whether
  // one showed.
  bool AskForAnInterstitial(double watchSeconds) {
    ads().ShowInterstitial();
    RunFor(1.5);
    if (InterstitialsShown() == 0) return false;
    RunFor(watchSeconds);
    EXPECT_TRUE(Tap("Close Ad Button"));
    RunFor(0.5);
    EXPECT_EQ(InterstitialsShown(), 0);
    return true;
  }
  [[nodiscard]] bool CloseButtonLive() const {
    engine::GameObject* close = engine->Find("Close Ad Button");
    return close && close->GetComponent<engine::AnimatedButton>()->interactable;
  }

  std::string log;
};

// One move on a board nothing refills: swiping (2, 1) up makes the only run. With no target the
// move wins the level, with the fixture's unreachable one it is the last and loses it.
LevelPicture OneMove(bool wins) {
  LevelPicture picture = OneRunBoard();
  picture.moves = wins ? 5 : 1;
  picture.level = 3;
  if (wins) picture.targets.clear();
  return picture;
}

TEST_F(AdsTest, AShowWithNothingLoadedOnlyStartsALoadAndTheNextShowFindsIt) {
  configure().adLoadSeconds = 5;
  Open(kStillBoard);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(ads().interstitialState(), AdState::LOADING) << "asked for as the network finished starting";
  ads().ShowInterstitial();
  Frame();
  EXPECT_FALSE(engine->Find("Ad Overlay"));
  EXPECT_FALSE(engine->Find("Interstitial Ad"));

  RunFor(5);
  ASSERT_EQ(ads().interstitialState(), AdState::READY);
  EXPECT_EQ(Logged("Tulo + HandleInterstitialLoaded event received"), 1);
  // A paused game still gets past the second's wait.
  engine->SetTimeScale(0);
  ads().ShowInterstitial();
  ads().ShowInterstitial();
  EXPECT_EQ(Logged("Interstital ad"), 1) << "one show while the first waits";
  Frame();
  EXPECT_TRUE(engine->Find("Ad Overlay"));
  EXPECT_FALSE(engine->Find("Interstitial Ad"));
  Frames(70);  // real time: with the time scale at 0 game time stands still
  engine->SetTimeScale(1);
  EXPECT_FALSE(engine->Find("Ad Overlay"));
  ASSERT_TRUE(engine->Find("Interstitial Ad"));
  RunFor(0.1);
  EXPECT_EQ(Logged("Tulo + HandleInterstitialOpened event received"), 1);
  EXPECT_EQ(MusicVolume(), 0);

  // Modal: the board under it takes no swap, the back key does not reach the game.
  const std::string before = Pieces();
  Swipe(2, 2, SWAP_DIRECTION::RIGHT);
  EXPECT_EQ(Pieces(), before);
  Back();
  RunFor(0.6);
  EXPECT_FALSE(engine->Find("Interstitial Ad")) << "the back key closes an ad that may close";
  EXPECT_FLOAT_EQ(MusicVolume(), BackgroundMusic::MAX_VOLUME);
  EXPECT_EQ(ads().interstitialState(), AdState::LOADING) << "the next one is asked for after a close";

  RunFor(6);
  ASSERT_EQ(ads().interstitialState(), AdState::READY);
  ads().ShowInterstitial();
  RunFor(1.5);
  EXPECT_FALSE(engine->Find("Interstitial Ad")) << "too soon after the last";
  EXPECT_EQ(Logged("Interstital ad"), 1);
}

TEST_F(AdsTest, LeavingOrResumingThePlayScreenAsksForAnInterstitialButBuyingMovesDoesNot) {
  struct Case {
    const char* name;
    bool wins;         // the popup: win, lose, or (no move played) settings
    bool settings;
    const char* button;
    bool asks;
  };
  const Case cases[] = {
      {"win, continue", true, false, "Continue Button", true},
      {"lose, replay", false, false, "Replay Button", true},
      {"lose, exit", false, false, "Exit Button", true},
      // The popup does not ask; the loading screen that returns to the map does, as it arrives.
      {"lose, skip", false, false, "Skip Button", true},
      {"lose, five more moves", false, false, "Keep Button", false},
      {"settings, map", false, true, "Map Button", true},
      {"settings, replay", false, true, "Replay Button", true},
      {"settings, close", false, true, "Close Button", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    TuneAds();
    log.clear();
    Open(OneMove(c.wins));
    ASSERT_FALSE(HasFatalFailure());
    GameData::instance->SavePlayerCoin(1000);
    RunFor(1);
    ASSERT_EQ(ads().interstitialState(), AdState::READY);
    const char* popup = c.settings ? "SettingsPopup(Clone)" : c.wins ? "WinPopup(Clone)" : "LosePopup(Clone)";
    if (c.settings) {
      ASSERT_TRUE(Tap("Settings Button"));
    } else {
      Swipe(2, 1, SWAP_DIRECTION::TOP);
      RunFor(3);  // past the win popup's stars
    }
    ASSERT_TRUE(IsOpen(popup));
    EXPECT_EQ(Logged("Interstital ad"), 0);
    ASSERT_TRUE(Tap(popup, c.button));
    RunFor(2.5);
    EXPECT_EQ(Logged("Interstital ad"), c.asks ? 1 : 0);
    EXPECT_EQ(InterstitialsShown(), c.asks ? 1 : 0);
    if (c.asks) {
      EXPECT_TRUE(CloseButtonLive());
      ASSERT_TRUE(Tap("Close Ad Button"));
      RunFor(0.5);
      EXPECT_EQ(InterstitialsShown(), 0);
      EXPECT_FALSE(ads().Showing());
    }
  }
}

TEST_F(AdsTest, AReplayAndTheLoadingScreenAfterItBothAskingShowOneAdThatAlwaysCloses) {
  Open(OneMove(false));
  ASSERT_FALSE(HasFatalFailure());
  RunFor(1);
  ASSERT_EQ(ads().interstitialState(), AdState::READY);
  ASSERT_TRUE(Tap("Settings Button"));
  ASSERT_TRUE(Tap("SettingsPopup(Clone)", "Replay Button"));
  // The loading screen the replay goes through asks too: while the first waits its second, as
  // the ad opens, and over the map the replay leads to.
  ads().ShowInterstitial();
  RunFor(0.5);
  ads().ShowInterstitial();
  RunFor(0.6);
  ASSERT_EQ(InterstitialsShown(), 1);
  ads().ShowInterstitial();
  ads().RequestInterstitial(ads().InterstitialId, true);
  RunFor(0.1);
  ASSERT_EQ(engine->activeScreenName(), kMapScreen);
  ads().ShowInterstitial();
  RunFor(1);
  EXPECT_EQ(Logged("Interstital ad"), 1);
  EXPECT_EQ(InterstitialsShown(), 1) << "the one on screen is neither replaced nor destroyed";
  EXPECT_EQ(ads().interstitialState(), AdState::SHOWING);
  EXPECT_TRUE(CloseButtonLive());

  ASSERT_TRUE(Tap("Close Ad Button"));
  RunFor(1);
  EXPECT_EQ(InterstitialsShown(), 0);
  EXPECT_FALSE(ads().Showing());
  EXPECT_FALSE(engine->Find("Ad Overlay"));
  EXPECT_TRUE(IsOpen("LevelPopup(Clone)")) << "the map's popup for the replay, free to use";
  // Once the next is loaded, a request within the gap still shows nothing.
  RunFor(1);
  ASSERT_EQ(ads().interstitialState(), AdState::READY);
  ads().ShowInterstitial();
  RunFor(1.5);
  EXPECT_EQ(InterstitialsShown(), 0);
}

TEST_F(AdsTest, AFailedLoadTriesTheFallbackOnceThenWaitsLongerEachTime) {
  struct Case {
    const char* name;
    float fillRate;
    std::string failingUnit;  // filled in from the tuning
    int failuresLogged;
    AdState after;
  };
  const Case cases[] = {
      {"primary empty", 1, "primary", 1, AdState::READY},
      {"nothing fills", 0, "", 2, AdState::EMPTY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    log.clear();
    configure().adLoadSeconds = 0.5f;
    configure().adRetrySeconds = 4;
    configure().adFillRate = c.fillRate;
    configure().adFailingUnit = c.failingUnit.empty() ? "" : configure().interstitialId;
    RunFor(2);
    EXPECT_EQ(Logged("Tulo + HandleInterstitialFailedToLoad event received with message: "), c.failuresLogged) << log;
    EXPECT_EQ(ads().interstitialState(), c.after);
    EXPECT_EQ(ads().rewardedState(), c.after);
  }
  // Online, a slot given up on asks again after the wait, then after twice that.
  RunFor(5);
  EXPECT_EQ(Logged("with message: "), 4) << log;
  RunFor(6);
  EXPECT_EQ(Logged("with message: "), 4) << "the second wait is longer";
  RunFor(3);
  EXPECT_EQ(Logged("with message: "), 6);
  configure().adFillRate = 1;
  RunFor(17);
  EXPECT_EQ(ads().interstitialState(), AdState::READY);
  EXPECT_EQ(ads().rewardedState(), AdState::READY);
}

TEST_F(AdsTest, AWatchedVideoPaysOnceWhenItCloses) {
  Open(kStillBoard);
  ASSERT_FALSE(HasFatalFailure());
  GameData::instance->SavePlayerCoin(40);
  OpenShop();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(WatchButtonLive());
  ASSERT_TRUE(Tap("ShopPopupPlay(Clone)", "Watch Video Button"));
  ASSERT_TRUE(engine->Find("Rewarded Ad"));
  RunFor(0.1);
  EXPECT_EQ(MusicVolume(), 0);

  // Not closable during its countdown, by button or back key; the shop under it stays.
  ASSERT_TRUE(Tap("Close Ad Button"));
  Back();
  RunFor(0.5);
  EXPECT_TRUE(engine->Find("Rewarded Ad"));
  EXPECT_TRUE(IsOpen("ShopPopupPlay(Clone)"));
  EXPECT_EQ(GameData::instance->playerCoin, 40);

  RunFor(3);
  Back();
  RunFor(0.1);
  EXPECT_FALSE(engine->Find("Rewarded Ad")) << "the back key closes it once it may close";
  EXPECT_TRUE(IsOpen("ShopPopupPlay(Clone)"));
  EXPECT_EQ(GameData::instance->playerCoin, 40 + AdService::kVideoReward);
  EXPECT_EQ(engine->Find("Coin Amount")->GetComponent<engine::Text>()->text, std::to_string(40 + AdService::kVideoReward));
  EXPECT_FLOAT_EQ(MusicVolume(), BackgroundMusic::MAX_VOLUME);
  EXPECT_FALSE(AdService::watch_ads);

  // The next video, closed without a tap of the button, pays nothing.
  RunFor(1);
  ASSERT_TRUE(ads().RewardedLoaded());
  ads().ShowRewardedAd();
  RunFor(3.5);
  ASSERT_TRUE(Tap("Close Ad Button"));
  RunFor(0.2);
  EXPECT_FALSE(engine->Find("Rewarded Ad"));
  EXPECT_EQ(GameData::instance->playerCoin, 40 + AdService::kVideoReward);
}

// The gap runs from the moment the last one went away, however long it was watched.
TEST_F(AdsTest, TheGapBetweenInterstitialsRunsFromTheLastOnesClose) {
  Open(kStillBoard);
  ASSERT_FALSE(HasFatalFailure());
  RunFor(1);
  const double gap = configure().adInterstitialGap;
  ASSERT_TRUE(AskForAnInterstitial(40));
  RunFor(gap - 10);
  EXPECT_FALSE(AskForAnInterstitial(0)) << "within the gap of its close";
  RunFor(10);
  EXPECT_TRUE(AskForAnInterstitial(0)) << "past it";
}

// A player who leaves a level every half minute sees one interstitial every two minutes at most.
TEST_F(AdsTest, AQuickPlayerSeesAnInterstitialEveryTwoMinutesAtMost) {
  Open(kStillBoard);
  ASSERT_FALSE(HasFatalFailure());
  RunFor(1);
  constexpr double kSession = 10 * 60;
  int shown = 0;
  for (const double end = Now() + kSession; Now() < end;) {
    shown += AskForAnInterstitial(5);
    RunFor(30);
  }
  EXPECT_GE(shown, 1);
  EXPECT_LE(shown, static_cast<int>(kSession / 120));
}

// A new player's tutorial step is never covered by an ad, whoever asks for one; once the
// tutorial is over the same request shows it.
TEST_F(AdsTest, NoInterstitialWhileATutorialStepIsOnShow) {
  OpenShippedLevel(1);
  RunFor(1);
  ASSERT_EQ(ads().interstitialState(), AdState::READY);
  const TutorialGate* gate = FindTutorialGate(1, 2);
  ASSERT_NE(gate, nullptr);
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_TRUE(engine->Find("Level 1 Step " + std::to_string(step)));
    EXPECT_FALSE(AskForAnInterstitial(0));
    if (step == 2)
      Swipe(gate->cellA / board().columns(), gate->cellA % board().columns(), gate->directionA);
    else
      ASSERT_TRUE(Tap("Help Next"));
  }
  EXPECT_TRUE(AskForAnInterstitial(0));
}

// A balance near the largest stops there, whatever the coins come from.
TEST_F(AdsTest, EveryCoinGainStopsAtTheLargestBalance) {
  constexpr int kMost = std::numeric_limits<int>::max();
  struct Case {
    const char* name;
    std::function<void()> earn;
  };
  const Case cases[] = {
      {"a watched video",
       [this] {
         OpenShop();
         RunFor(1);
         ASSERT_TRUE(Tap("ShopPopupPlay(Clone)", "Watch Video Button"));
         RunFor(configure().adRewardedSeconds + 0.5);
         ASSERT_TRUE(Tap("Close Ad Button"));
       }},
      {"a package of coins",
       [this] {
         OpenShop();
         ASSERT_TRUE(Tap("ShopPopupPlay(Clone)", "Buy Coins 1"));
       }},
      {"the stars of a won level",
       [this] {
         Open(OneMove(true));
         GameData::instance->SavePlayerCoin(kMost - 1);
         Swipe(2, 1, SWAP_DIRECTION::TOP);
         ASSERT_GE(board().star, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    TuneAds();
    configure().bonus1Star = 10;
    Open(kStillBoard);
    GameData::instance->SavePlayerCoin(kMost - 1);
    c.earn();
    if (HasFatalFailure()) return;
    RunFor(0.5);
    EXPECT_EQ(GameData::instance->playerCoin, kMost);
  }
}

TEST_F(AdsTest, OfflineNothingIsAskedForOrShownUntilTheNetworkComesBack) {
  engine->SetNetworkReachable(false);
  Open(kStillBoard);
  ASSERT_FALSE(HasFatalFailure());
  GameData::instance->SavePlayerCoin(0);
  RunFor(2);
  ads().ShowInterstitial();
  OpenShop();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(WatchButtonLive());
  ASSERT_TRUE(QuickTap("Watch Video Button"));
  ads().ShowRewardedAd();
  RunFor(2);
  EXPECT_FALSE(engine->Find("Ad Overlay"));
  EXPECT_FALSE(engine->Find("Interstitial Ad"));
  EXPECT_FALSE(engine->Find("Rewarded Ad"));
  EXPECT_EQ(ads().interstitialState(), AdState::EMPTY);
  EXPECT_EQ(ads().rewardedState(), AdState::EMPTY);

  // Back online, the empty slots fill by themselves and the button comes alive.
  engine->SetNetworkReachable(true);
  RunFor(1);
  EXPECT_EQ(ads().interstitialState(), AdState::READY);
  EXPECT_TRUE(WatchButtonLive());
  EXPECT_EQ(GameData::instance->playerCoin, 0);
}

TEST_F(AdsTest, ALateAnswerAboutADroppedVideoIsIgnored) {
  Open(kStillBoard);
  ASSERT_FALSE(HasFatalFailure());
  RunFor(1);
  ASSERT_TRUE(ads().RewardedLoaded());
  configure().adLoadSeconds = 1;
  configure().adFailingUnit = "unit that never fills";
  // A request for a unit that will fail, dropped half a second later for one that fills. The
  // dropped one's failure, if heard, would throw the good one away for the fallback unit.
  ads().RequestRewardedVideoAds("unit that never fills", true);
  RunFor(0.5);
  ads().RequestRewardedVideoAds(ads().RewardedId, true);
  RunFor(1.1);
  EXPECT_TRUE(ads().RewardedLoaded());
}

TEST_F(AdsTest, ThePlayScreensBannerShowsWhileItsAreaIsShownAndNeverReachesTheMap) {
  Open(kStillBoard);
  ASSERT_FALSE(HasFatalFailure());
  engine::GameObject* area = screen().banner.Get();
  ASSERT_NE(area, nullptr);
  RunFor(1);
  EXPECT_TRUE(engine->Find("Banner Strip"));
  area->SetActive(false);
  Frame();
  EXPECT_FALSE(engine->Find("Banner Strip"));

  engine->SetNetworkReachable(false);
  area->SetActive(true);
  RunFor(1);
  EXPECT_FALSE(engine->Find("Banner Strip")) << "offline, none is asked for";
  engine->SetNetworkReachable(true);
  area->SetActive(false);
  area->SetActive(true);
  RunFor(1);
  EXPECT_TRUE(engine->Find("Banner Strip")) << "asked for again on each enable";

  // Leaving for the map takes it away at the click, however long the way to the map.
  ASSERT_TRUE(Tap("Settings Button"));
  ASSERT_TRUE(Tap("Map Button"));
  for (int k = 0; k < 64; ++k) {
    Frame();
    EXPECT_FALSE(engine->Find("Banner Strip")) << "frame " << k;
  }
  RunFor(3);
  ASSERT_EQ(engine->activeScreenName(), kMapScreen);
  EXPECT_FALSE(engine->Find("Banner Strip"));
}

}  // namespace
}  // namespace testing_support
