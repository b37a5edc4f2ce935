/*
 * These tests play short games and call the audio manager directly, then read back which clips the
 * headless backend recorded, when and on which kind of channel. The first ones follow a game from
 * its swaps to the stars on the win popup. The later ones check what holds a request back: the
 * sound setting, a delay for frequent effects, the voices of a single clip and the voices shared
 * by board effects. The record grows through a whole test, so a test clears it before the part it
 * wants to count. Clearing it does not end sounds or delays, and for that the clock has to move
 * on.
 */
#include <functional>
#include <string>
#include <vector>

#include "app/PlayScreen.h"
#include "app/SoundAssets.h"
#include "audio/AudioManager.h"
#include "board/Board.h"
#include "engine/Prefs.h"
#include "screens/Popup.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

[[nodiscard]] std::string PathOf(const std::string& clip) {
  // The record holds file paths while the tests speak of clip names. An unknown name gives a text
  // that says so, which shows up in the failure message of a comparison.
  for (const SoundAsset& asset : SoundAssets())
    if (clip == asset.clip) return asset.path;
  return "(no file for " + clip + ")";
}

// Adds to the game fixture the means to read, count and clear the recorded sounds and to switch
// the sound setting.
class GameSounds : public GameFixture {
 protected:
  [[nodiscard]] std::vector<std::string> Played() const {
    std::vector<std::string> clips;
    for (const engine::PlayedSound& sound : backend->recordedAudio().played) clips.push_back(sound.clip);
    return clips;
  }
  [[nodiscard]] int Count(const std::string& clip) const {
    int count = 0;
    // Each comparison adds 0 or 1, so this counts the entries recorded under the clip's path.
    for (const std::string& played : Played()) count += played == PathOf(clip);
    return count;
  }
  void Forget() { backend->recordedAudio().played.clear(); }
  AudioManager& audio() { return *AudioManager::instance; }
  void SetSound(bool on) { engine->prefs().SetInt("sound_on", on ? 1 : 0); }
};

// Nothing refills this board, so a move makes only the sounds of its own pieces.
constexpr const char* kOneRun = R"(
    #  #  #
    b  o  b
    g  b  g
    p  y  p)";

TEST_F(GameSounds, TheBoardsEventsPlayTheirClips) {
  struct Case {
    const char* what;
    const char* pieces;
    int i, j;
    SWAP_DIRECTION direction;
    std::vector<std::string> sounds;
  };
  // In kOneRun the swipe from (2,1) to the top lifts the "b" between the two others and makes a
  // row of three. The swipe from (2,0) to the right brings only two "b" together in a column, so
  // it is taken back.
  const Case cases[] = {
      {"a run of three crushes three cookies with one sound", kOneRun, 2, 1, SWAP_DIRECTION::TOP,
       {"swap", "cookieCrush"}},
      {"a swap without a match moves back", kOneRun, 2, 0, SWAP_DIRECTION::RIGHT, {"swap", "swapBack"}},
      {"a column breaker in the run clears its column, and pieces slide into it", R"(
         #  #  #
         b| o  b
         g  b  g
         p  y  p)",
       2, 1, SWAP_DIRECTION::TOP, {"swap", "colRowBreakerExplode", "cookieCrush", "drop"}},
      {"pieces that fall land", R"(
         #  g  #
         #  p  #
         b  o  b
         g  b  g)",
       3, 1, SWAP_DIRECTION::TOP, {"swap", "cookieCrush", "drop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.pieces);
    Forget();
    Swipe(c.i, c.j, c.direction);
    std::vector<std::string> want;
    for (const std::string& clip : c.sounds) want.push_back(PathOf(clip));
    // The whole list is compared, so an extra sound, a missing one or another order fails the
    // case.
    EXPECT_EQ(Played(), want);
  }
}

TEST_F(GameSounds, TheLevelsEndChimesWinOrLose) {
  struct Case {
    const char* what;
    bool targets;
    const char* chime;
    const char* notPlayed;
  };
  // Both games have a single move and make the same run. With the picture's own targets kept, the
  // move is used up and the level is lost. With the targets cleared, nothing is left to meet and
  // the same move wins.
  for (const Case& c : {Case{"the last move without the targets", true, "UIPopupLose", "UIPopupWin"},
                        Case{"the move that meets the targets", false, "UIPopupWin", "UIPopupLose"}}) {
    SCOPED_TRACE(c.what);
    LevelPicture picture;
    picture.pieces = kOneRun;
    picture.moves = 1;
    if (!c.targets) picture.targets.clear();
    Open(picture);
    Forget();
    Swipe(2, 1, SWAP_DIRECTION::TOP);
    RunFor(3);
    EXPECT_EQ(Count(c.chime), 1);
    EXPECT_EQ(Count(c.notPlayed), 0);
  }
}

TEST_F(GameSounds, EachStarChimesAsItShowsOnTheWinPopup) {
  // The winning move scores 30; the thresholds give the stars.
  struct Case {
    int score1Star, score2Star, score3Star;
    int stars;
  };
  // A score equal to a threshold earns its star: 30 against 10, 20 and 30 gives three stars, while
  // 30 against 40 gives none.
  for (const Case& c : {Case{40, 50, 60, 0}, Case{10, 40, 60, 1}, Case{10, 20, 60, 2}, Case{10, 20, 30, 3}}) {
    SCOPED_TRACE(testing::Message() << c.stars << " stars");
    LevelPicture picture;
    picture.pieces = kOneRun;
    picture.moves = 1;  // no moves left over for a bonus play to score
    picture.targets.clear();
    picture.score1Star = c.score1Star;
    picture.score2Star = c.score2Star;
    picture.score3Star = c.score3Star;
    Open(picture);
    player->Swipe(2, 1, SWAP_DIRECTION::TOP);
    // The run stops as soon as the popup is found, so the time read next can serve as the zero
    // point for the stars.
    ASSERT_TRUE(player->RunUntil([] { return Popup::FindOpen("WinPopup(Clone)") != nullptr; }, 10));
    const double opened = Now();
    Forget();
    // The third star is due 2 s after the popup opened, so 3 s covers them all.
    RunFor(3);
    ASSERT_EQ(board().star, c.stars);
    std::vector<std::string> heard;
    for (const engine::PlayedSound& sound : backend->recordedAudio().played)
      for (const char* clip : {"star1", "star2", "star3"})
        if (sound.clip == PathOf(clip)) {
          heard.push_back(clip);
          // The star has already been added to `heard`, so the size is 1 for the first one. They
          // are due at 1.0, 1.5 and 2.0 s after the popup opened, give or take 1/32 s.
          EXPECT_NEAR(sound.time - opened, 0.5 + 0.5 * static_cast<double>(heard.size()), 1.0 / 32) << clip;
          EXPECT_EQ(sound.kind, engine::ShotKind::INTERFACE) << clip;
        }
    const std::vector<std::string> all = {"star1", "star2", "star3"};
    // The stars heard must be the first ones in order: for 2 stars that is star1 and star2, and
    // for 0 an empty list.
    EXPECT_EQ(heard, std::vector<std::string>(all.begin(), all.begin() + c.stars));
  }
}

TEST_F(GameSounds, TheTargetPopupChimesOnTheInterfaceChannels) {
  Open(kOneRun);
  // The chime sounds while the level opens, so the record must not be cleared before this check.
  ASSERT_EQ(Count("UIPopupTarget"), 1);
  for (const engine::PlayedSound& sound : backend->recordedAudio().played) {
    if (sound.clip == PathOf("UIPopupTarget")) {
      EXPECT_EQ(sound.kind, engine::ShotKind::INTERFACE);
    }
  }
  Forget();
  Swipe(2, 1, SWAP_DIRECTION::TOP);
  ASSERT_FALSE(backend->recordedAudio().played.empty());
  // The first sound after a swipe is that of the swap, which belongs to the board and not to the
  // interface.
  EXPECT_EQ(backend->recordedAudio().played[0].kind, engine::ShotKind::EFFECT);
}

TEST_F(GameSounds, SoundOffPlaysNoEffectWhileMusicPlays) {
  // Sound goes off before the level opens, because the target popup would otherwise chime during
  // Open.
  SetSound(false);
  Open(kOneRun);
  Swipe(2, 1, SWAP_DIRECTION::TOP);
  Swipe(2, 0, SWAP_DIRECTION::RIGHT);
  EXPECT_EQ(Played(), std::vector<std::string>{});
  const engine::HeadlessAudio& recorded = backend->recordedAudio();
  ASSERT_EQ(recorded.loops.size(), 1u);
  EXPECT_EQ(recorded.loops[0], kPlayMusic);
  EXPECT_EQ(recorded.loopVolumes[0], 0.5f);
}

using Operation = std::function<void(AudioManager&)>;

// A limited clip drops a second request 0.125 s after the first and takes one at 0.375 s. The
// other clips play both of the close requests.
TEST_F(GameSounds, ExactlyTheThirteenFrequentEffectsStartAtMostOncePerDelay) {
  using A = AudioManager;
  struct Case {
    Operation play;
    const char* clip;
    bool limited;
  };
  // Turns a method of the manager into an operation, so that direct calls and calls by name can
  // share one table.
  auto op = [](void (A::*f)()) { return Operation([f](A& a) { (a.*f)(); }); };
  const Case cases[] = {
      {op(&A::SwapAudio), "swap", false},
      {op(&A::SwapBackAudio), "swapBack", false},
      {op(&A::CookieCrushAudio), "cookieCrush", true},
      {op(&A::BombBreakerAudio), "bomb", true},
      {op(&A::BombExplodeAudio), "bombExplode", true},
      {op(&A::ColRowBreakerAudio), "colRowBreaker", true},
      {op(&A::ColRowBreakerExplodeAudio), "colRowBreakerExplode", true},
      {op(&A::RainbowAudio), "rainbow", true},
      {op(&A::RainbowExplodeAudio), "rainbowExplode", true},
      {op(&A::DropAudio), "drop", true},
      {op(&A::WaffleExplodeAudio), "waffleExplode", true},
      {op(&A::CageExplodeAudio), "cageExplode", true},
      {op(&A::MarshmallowExplodeAudio), "marshmallowExplode", true},
      {op(&A::ChocolateExplodeAudio), "chocolateExplode", true},
      {op(&A::RockCandyExplodeAudio), "rockCandyExplode", true},
      {op(&A::GingerbreadExplodeAudio), "gingerbreadExplode", false},
      {op(&A::GingerbreadAudio), "gingerbread", false},
      {op(&A::CollectibleExplodeAudio), "collectibleExplode", false},
      {op(&A::CollectTargetAudio), "collectTarget", false},
      {op(&A::ButtonClickAudio), "buttonClick", false},
      {op(&A::CoinPayAudio), "coinPay", false},
      {op(&A::CoinAddAudio), "coinAdd", false},
      {op(&A::PopupLevelSkippedAudio), "UIPopupLevelSkipped", false},
      {op(&A::PopupTargetAudio), "UIPopupTarget", false},
      {op(&A::PopupCompletedAudio), "UIPopupCompleted", false},
      {op(&A::PopupWinAudio), "UIPopupWin", false},
      {op(&A::PopupLoseAudio), "UIPopupLose", false},
      {op(&A::PopupNoMatchesAudio), "UIPopupNoMatches", false},
      {op(&A::SingleBoosterAudio), "singleBooster", false},
      {op(&A::RowBoosterAudio), "rowBooster", false},
      {op(&A::ColumnBoosterAudio), "columnBooster", false},
      {op(&A::RainbowBoosterAudio), "rainbowBooster", false},
      {op(&A::OvenBoosterAudio), "ovenBooster", false},
      {op(&A::amazingAudio), "amazing", false},
      {op(&A::exellentAudio), "exellent", false},
      {op(&A::greatAudio), "great", false},
      {op(&A::Star1Audio), "star1", false},
      {op(&A::Star2Audio), "star2", false},
      {op(&A::Star3Audio), "star3", false},
      // By name, as the board asks, a limited clip keeps its limit.
      {[](A& a) { a.PlaySingleSound("cageExplode"); }, "cageExplode", true},
      {[](A& a) { a.PlaySingleSound("UIPopupWin"); }, "UIPopupWin", false},
  };
  // The table has one row for each of the 39 clips, 13 of them limited, and then two rows that ask
  // by name. A new clip changes this number and so calls for a row of its own.
  EXPECT_EQ(AudioManager::ClipNames().size(), 39u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    Frame(1);  // whatever the case before started has ended
    Forget();
    c.play(audio());
    Frame(0.125);
    c.play(audio());
    EXPECT_EQ(Count(c.clip), c.limited ? 1 : 2) << "two requests 0.125 s apart";
    // If a method started a second clip as well, the full record would be longer than the count of
    // the expected one.
    EXPECT_EQ(Played().size(), static_cast<std::size_t>(Count(c.clip))) << "no other clip";
    if (c.limited) {
      Frame(0.25);
      c.play(audio());
      EXPECT_EQ(Count(c.clip), 2) << "a third 0.375 s after the first";
    }
  }
}

// The 0.3 s are on the clock of the app, not of the game: they run out with time stopped, across
// a screen change, and they run while sound is off.
TEST_F(GameSounds, TheLimitRunsOutWhateverHappensMeanwhile) {
  // An empty screen is enough here, as the case only needs somewhere to change to.
  engine->RegisterScreen("Quiet", [] {});
  struct Case {
    const char* what;
    std::function<void()> before, after;
    int played;
  };
  // `played` is the count after all three requests. With sound off the first request is silent but
  // still starts the delay, so the second is held back too and only the third is heard, which
  // makes 1 instead of 2.
  const Case cases[] = {
      {"time standing still throughout", [&] { engine->SetTimeScale(0); }, [] {}, 2},
      {"a screen change", [&] { engine->LoadScreen("Quiet"); }, [] {}, 2},
      {"sound off for the first", [&] { SetSound(false); }, [&] { SetSound(true); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One second is longer than the 0.3 s delay, so no case starts under the limit left by the one
    // before.
    Frame(1);
    Forget();
    c.before();
    audio().CookieCrushAudio();
    // One short frame passes under the changed condition before `after` runs. The next frame is
    // shortened by as much, so the second request still comes 0.125 s after the first.
    Frame(1.0 / 64);
    c.after();
    Frame(0.125 - 1.0 / 64);
    audio().CookieCrushAudio();
    EXPECT_EQ(Count("cookieCrush"), c.played - 1) << "0.125 s later it is still held back";
    Frame(0.25);
    audio().CookieCrushAudio();
    EXPECT_EQ(Count("cookieCrush"), c.played) << "0.375 s later it plays";
    // Puts the clock of the game back for the next case, as the first one stopped it.
    engine->SetTimeScale(1);
  }
}

TEST_F(GameSounds, OtherClipsHoldTwoVoicesStartedApart) {
  // collectTarget lasts 0.14 s.
  struct Case {
    const char* what;
    std::vector<double> gaps;  // seconds before each request
    int played;
  };
  // A gap of 1/32 s is too short for a second voice and 1/16 s is enough. A third request at 0.125
  // s finds both voices busy, while one at 0.1875 s comes after the first voice ended at 0.14 s.
  const Case cases[] = {
      {"twenty at once", std::vector<double>(20, 0.0), 1},
      {"a second 1/32 s later", {0, 1.0 / 32}, 1},
      {"a third while two sound", {0, 1.0 / 16, 1.0 / 16}, 2},
      {"a third once the first has ended", {0, 1.0 / 16, 1.0 / 8}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame(1);
    Forget();
    for (double gap : c.gaps) {
      // A gap of 0 moves no frame, so the request falls at the same moment as the one before.
      if (gap > 0) Frame(gap);
      audio().CollectTargetAudio();
    }
    EXPECT_EQ(Count("collectTarget"), c.played);
  }
}

TEST_F(GameSounds, AtMostThreeBoardEffectsSoundTogetherAndInterfaceSoundsStillPlay) {
  // The first three effects take all the voices the board has, so the crush and the swap that
  // follow are dropped. The popup and "great" do not draw on those voices and still play.
  audio().BombExplodeAudio();
  audio().RainbowExplodeAudio();
  audio().MarshmallowExplodeAudio();
  audio().CookieCrushAudio();
  audio().SwapAudio();
  audio().PopupWinAudio();
  audio().greatAudio();
  EXPECT_EQ(Played(), (std::vector<std::string>{PathOf("bombExplode"), PathOf("rainbowExplode"),
                                                PathOf("marshmallowExplode"), PathOf("UIPopupWin"), PathOf("great")}));
  Frame(0.3125);  // the marshmallow (0.28 s) has ended, the other two sound on
  Forget();
  // One voice is free now. The drop takes it, and the swap back asked for at the same moment finds
  // three sounding again.
  audio().DropAudio();
  audio().SwapBackAudio();
  EXPECT_EQ(Played(), std::vector<std::string>{PathOf("drop")});
}

}  // namespace
}  // namespace testing_support
