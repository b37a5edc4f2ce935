/*
 * Plays scripted boards to a win or a loss and checks what the result popups show, charge and
 * save, and how they lead to the map. A test usually opens a picture from OneMove, TwoMoves or
 * Won, swipes its run, then looks up labels and buttons by name inside the open popup. Coins,
 * lives and prices sit in GameData and configure(), which outlast a single Open, so a loop that
 * depends on them sets them again in each pass. Tests that need the very frame a popup appears
 * swipe through `player` and step the game themselves.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "board/Board.h"
#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "progress/GameData.h"
#include "progress/Lives.h"
#include "screens/Popup.h"
#include "screens/PopupLayout.h"
#include "screens/SceneFlow.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

constexpr const char* kWin = "WinPopup(Clone)";
constexpr const char* kLose = "LosePopup(Clone)";
constexpr const char* kShop = "ShopPopupPlay(Clone)";
constexpr const char* kSettings = "SettingsPopup(Clone)";
// A power of two, so adding ticks up in a double is exact and checks one tick either side of a
// moment do not drift.
constexpr double kTick = 1.0 / 64;

// The play screen with its result popups, and the map they lead to.
class ResultPopups : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The ads these screens ask for have their own tests; here they would only cover the map.
    engine->SetNetworkReachable(false);
    const std::string shop = "Prefabs/PlayScene/Popups/ShopPopupPlay";
    // Registers a plain popup under the shop's path only if no template has that path yet, so an
    // existing one is kept.
    if (!engine->HasTemplate(shop))
      engine->RegisterTemplate(shop, [](engine::GameObject* parent) {
        return CreatePopup<Popup>(parent, {500, 600})->gameObject();
      });
    // The two prices and three bonuses all differ, so a coin total shows which of them was
    // applied.
    configure().keepPlayingCost = 90;
    configure().skipLevelCost = 150;
    configure().bonus1Star = 10;
    configure().bonus2Star = 20;
    configure().bonus3Star = 30;
    configure().maxLevel = 100;
  }

  // One blue run of three, made by swiping (2, 1) up and scoring 30, on a board nothing refills.
  static LevelPicture OneMove(int moves = 1) {
    // With the default single move, the swipe leaves none, so the level ends there: lost if a
    // target is still open, won if not.
    LevelPicture picture = OneRunBoard();
    picture.moves = moves;
    picture.level = 3;
    return picture;
  }
  // Two separate runs of three: swiping (2, 1) up, then (2, 4) up.
  static LevelPicture TwoMoves(int moves) {
    LevelPicture picture = OneMove(moves);
    // Rows and columns count from 0. Raising the b at (2, 1) over the o makes b b b in row 1, and
    // raising the r at (2, 4) over the y makes r r r. The runs share no column, so playing the
    // first leaves the second in place.
    picture.pieces = R"(
      #  #  #  #  #  #
      b  o  b  r  y  r
      g  b  g  p  r  p)";
    return picture;
  }
  // With no targets left the level is won whatever the score, and the thresholds only decide the
  // stars: by default 30 passes 10 and 20 but not 60, which is two stars.
  static LevelPicture Won(int score1Star = 10, int score2Star = 20, int score3Star = 60) {
    LevelPicture picture = OneMove();
    picture.targets.clear();
    picture.score1Star = score1Star;
    picture.score2Star = score2Star;
    picture.score3Star = score3Star;
    return picture;
  }

  // Tests look for the result popup straight after this call, with no waiting of their own.
  void PlayTheMove() { Swipe(2, 1, SWAP_DIRECTION::TOP); }

  void SetCoins(int coins) { GameData::instance->SavePlayerCoin(coins); }
  [[nodiscard]] int Coins() const { return GameData::instance->GetPlayerCoin(); }
  [[nodiscard]] bool OnMap() const { return engine->activeScreenName() == kMapScreen; }

  // The label `name` shows inside the popup open under `popup`.
  [[nodiscard]] std::string TextIn(const char* popup, const std::string& name) const {
    Popup* open = Popup::FindOpen(popup);
    engine::GameObject* found = open ? Find(open->gameObject(), name) : nullptr;
    auto* text = found ? found->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  [[nodiscard]] engine::GameObject* In(const char* popup, const std::string& name) const {
    Popup* open = Popup::FindOpen(popup);
    return open ? Find(open->gameObject(), name) : nullptr;
  }
  // Searches depth first, `from` itself included, and returns the first match. It does not look at
  // whether an object is active, so hidden ones are found too; Shown() adds that check.
  static engine::GameObject* Find(engine::GameObject* from, const std::string& name) {
    if (from->name == name) return from;
    for (int k = 0; k < from->childCount(); ++k)
      if (engine::GameObject* found = Find(from->GetChild(k), name)) return found;
    return nullptr;
  }
  [[nodiscard]] bool Shown(const char* popup, const std::string& name) const {
    engine::GameObject* object = In(popup, name);
    // activeInHierarchy also asks the parents, so an object switched on inside a hidden one does
    // not count as shown.
    return object && object->activeInHierarchy();
  }
};

// --- the win popup -------------------------------------------------------------------------

struct StarTiming {
  // Thresholds set against the move's 30: {40, 50, 60} earns no star, {10, 40, 60} one, {10, 20,
  // 60} two and {10, 20, 30} three, a score equal to the threshold being enough.
  int score1Star, score2Star, score3Star;
  int stars;
  double continueAfter;  // seconds from the popup's opening
};

// The button comes 1.5 s after the popup for no star or one, and half a second later for each
// further star: 2.0 s for two, 2.5 s for three.
TEST_F(ResultPopups, WinShowsTheStarsOneByOneThenTheContinueButton) {
  // The move scores 30.
  const StarTiming cases[] = {
      {40, 50, 60, 0, 1.5}, {10, 40, 60, 1, 1.5}, {10, 20, 60, 2, 2.0}, {10, 20, 30, 3, 2.5}};
  for (const StarTiming& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stars << " stars");
    Open(Won(c.score1Star, c.score2Star, c.score3Star));
    // Stepping until the popup opens gives its opening time to the frame, which the checks around
    // the button's moment depend on.
    player->Swipe(2, 1, SWAP_DIRECTION::TOP);
    ASSERT_TRUE(player->RunUntil([&] { return IsOpen(kWin); }, 10));
    const double opened = Now();
    // Stops the test on a mismatch, since the bonus and the star pictures below are all worked out
    // from c.stars.
    ASSERT_EQ(board().star, c.stars);
    EXPECT_EQ(TextIn(kWin, "Title"), "Level 3");
    EXPECT_EQ(TextIn(kWin, "Score Text"), "Score: 0") << "the score counts up from nothing";
    const int bonus[4] = {0, 10, 20, 30};
    EXPECT_EQ(TextIn(kWin, "Bonus Text"), std::to_string(bonus[c.stars]));
    // Waits are reckoned from `opened` and the present time, so the overshoot of one wait is not
    // carried into the next.
    RunFor(opened + 1 - Now());
    EXPECT_EQ(TextIn(kWin, "Score Text"), "Score: 30") << "counted up by the first star";
    // Stops one tick short of the moment; the two ticks that follow land one past it, so the
    // button must appear within that gap.
    RunFor(opened + c.continueAfter - kTick - Now());
    EXPECT_FALSE(Shown(kWin, "Continue Button")) << "just before " << c.continueAfter << " s";
    RunFor(2 * kTick);
    EXPECT_TRUE(Shown(kWin, "Continue Button")) << "just after " << c.continueAfter << " s";
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(Shown(kWin, "Star " + std::to_string(k)), k <= c.stars) << "star " << k;
  }
}

TEST_F(ResultPopups, ContinueLeadsToTheMapWhichIsToOpenTheNextLevelAndTheWinIsSavedOnce) {
  Open(Won());
  // Makes level 3 the furthest one opened, so winning it has to move the mark to 4.
  GameData::instance->SaveOpendedLevel(3);
  SetCoins(100);
  PlayTheMove();
  ASSERT_TRUE(IsOpen(kWin));
  EXPECT_EQ(Coins(), 100 + 20) << "two stars' bonus, once";
  EXPECT_EQ(GameData::instance->GetOpendedLevel(), 4);
  RunFor(2.5);
  // Two taps in quick succession must act as one: a win paid twice would show as 140 coins instead
  // of 120.
  ASSERT_TRUE(QuickTap("Continue Button"));
  ASSERT_TRUE(QuickTap("Continue Button"));
  ASSERT_TRUE(RunUntilScreen(kMapScreen));
  EXPECT_EQ(Coins(), 120);
  EXPECT_EQ(GameData::instance->GetOpendedLevel(), 4);
  EXPECT_EQ(GameData::instance->GetLevelScore(3), 30);
  RunFor(0.6);
  EXPECT_TRUE(IsOpen("LevelPopup(Clone)")) << "the map offers the next level";
  EXPECT_EQ(LevelLoader::instance->level, 4);
}

TEST_F(ResultPopups, WinningGivesBackTheLifeSpentButNeverAboveTheMost) {
  const struct {
    int before, after;
  } cases[] = {{0, 1}, {4, 5}, {5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " lives");
    // Set again in each pass because the win before it has changed the count. With a most of 5, 4
    // lives become 5 and 5 stay 5.
    configure().maxLife = 5;
    configure().life = c.before;
    Open(Won());
    PlayTheMove();
    ASSERT_TRUE(IsOpen(kWin));
    EXPECT_EQ(configure().life, c.after);
  }
}

TEST_F(ResultPopups, TheLastLevelClosesAndACakelessLevelShowsNoCake) {
  LevelPicture last = Won();
  // Equal to the maxLevel given in SetUp, so there is no next level and the button reads "Close"
  // rather than "Continue".
  last.level = 100;
  Open(last);
  // Set after Open and before the move, because the win popup that reads it is only built when the
  // move wins.
  LevelLoader::instance->cake = 0;
  PlayTheMove();
  ASSERT_TRUE(IsOpen(kWin));
  RunFor(2.5);
  EXPECT_EQ(TextIn(kWin, "Caption"), "Close");
  EXPECT_FALSE(Shown(kWin, "Cake")) << "cake number 0 has no picture";

  Open(Won());
  LevelLoader::instance->cake = 2;
  PlayTheMove();
  ASSERT_TRUE(IsOpen(kWin));
  EXPECT_TRUE(Shown(kWin, "Cake"));
  EXPECT_EQ(In(kWin, "Cake")->GetComponent<engine::Image>()->sprite, "sprites/cake_2.svg");
  RunFor(2.5);
  EXPECT_EQ(TextIn(kWin, "Caption"), "Continue");
}

// The score on the win popup climbs frame by frame, never back, from nothing to the level's score.
TEST_F(ResultPopups, TheWinPopupCountsTheScoreUp) {
  Open(Won());
  player->Swipe(2, 1, SWAP_DIRECTION::TOP);
  ASSERT_TRUE(player->RunUntil([&] { return IsOpen(kWin); }, 10));
  std::vector<int> shown;
  for (int frame = 0; frame < 64; ++frame) {
    const std::string text = TextIn(kWin, "Score Text");
    // Checks the seven characters of "Score: " first, as the substr(7) below relies on them to
    // leave just the number.
    ASSERT_EQ(text.rfind("Score: ", 0), 0u) << text;
    shown.push_back(std::stoi(text.substr(7)));
    Frame(kTick);
  }
  EXPECT_EQ(shown.front(), 0);
  // The 64th sample is taken after 63 ticks, just under a second from the opening, and the count
  // must have finished by then.
  EXPECT_EQ(shown.back(), 30);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  // is_sorted alone would accept a jump from 0 to 30, so more than five frames must show a value
  // strictly in between.
  EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](int v) { return v > 0 && v < 30; }), 5) << "it climbs, not jumps";
}

// --- the lose popup ------------------------------------------------------------------------

// Out of moves, the player is told how far the try got (each target still needed, a met one
// ticked) and that it cost a life.
TEST_F(ResultPopups, LoseTellsTheTargetsStillNeededAndTheLifeSpent) {
  LevelPicture picture = OneMove();
  // Kind 1 is the blue the swipe clears: 5 - 3 leaves 2. The other two kinds are not matched, so
  // their 3 and 2 stay whole.
  picture.targets = {{TARGET_TYPE::COOKIE, 5, 1}, {TARGET_TYPE::COOKIE, 3, 3}, {TARGET_TYPE::COOKIE, 2, 2}};
  picture.pieces = R"(
    #  #  #  #
    b  o  b  o
    g  b  g  g
    p  y  p  o)";
  Open(picture);
  // Spent before the loss, so the popup's text has to give the count as it stands after this.
  Lives::Spend(configure());
  PlayTheMove();  // three blue, none of the others
  ASSERT_TRUE(IsOpen(kLose));
  EXPECT_EQ(board().target1Left, 2);
  const struct {
    const char* slot;
    const char* amount;  // nullptr: met, ticked
  } slots[] = {{"Target Left 1", "2"}, {"Target Left 2", "3"}, {"Target Left 3", "2"}};
  for (const auto& slot : slots) {
    SCOPED_TRACE(slot.slot);
    engine::GameObject* shown = In(kLose, slot.slot);
    // Must stop here when the slot is missing, because Find() reads its first argument without a
    // null check.
    ASSERT_TRUE(shown && shown->activeInHierarchy());
    EXPECT_EQ(Find(shown, "Target Amount")->GetComponent<engine::Text>()->text, slot.amount);
    EXPECT_FALSE(Find(shown, "Target Icon")->GetComponent<engine::Image>()->sprite.empty());
  }
  EXPECT_FALSE(Shown(kLose, "Target Left 4")) << "the level has three targets";
  EXPECT_NE(TextIn(kLose, "Life Text").find("life"), std::string::npos) << TextIn(kLose, "Life Text");
  EXPECT_NE(TextIn(kLose, "Life Text").find(std::to_string(configure().life) + " left"), std::string::npos)
      << TextIn(kLose, "Life Text");

  // A met target is ticked, not counted.
  LevelPicture met = OneMove();
  // Three blue meet the first target exactly, while the second still needs its 3, so the level is
  // lost with one target ticked.
  met.targets = {{TARGET_TYPE::COOKIE, 3, 1}, {TARGET_TYPE::COOKIE, 3, 3}};
  met.pieces = picture.pieces;
  Open(met);
  PlayTheMove();
  ASSERT_TRUE(IsOpen(kLose));
  EXPECT_TRUE(Shown(kLose, "Target Tick"));
  engine::GameObject* first = In(kLose, "Target Left 1");
  ASSERT_NE(first, nullptr);
  // Looks inside the first slot, because the name alone could match the tick of another slot.
  EXPECT_TRUE(Find(first, "Target Tick")->activeInHierarchy());
  EXPECT_FALSE(Find(first, "Target Amount")->activeInHierarchy());
}

TEST_F(ResultPopups, LoseShowsTheBalanceAndBothPrices) {
  Open(OneMove());
  SetCoins(321);
  PlayTheMove();
  ASSERT_TRUE(IsOpen(kLose));
  EXPECT_EQ(TextIn(kLose, "Coin Text"), "321");
  // Both buttons hold a label called "Cost", so each is searched from its own button; a search
  // from the popup would stop at the first.
  EXPECT_EQ(Find(In(kLose, "Keep Button"), "Cost")->GetComponent<engine::Text>()->text, "90");
  EXPECT_EQ(Find(In(kLose, "Skip Button"), "Cost")->GetComponent<engine::Text>()->text, "150");
}

TEST_F(ResultPopups, KeepPlayingWithExactlyEnoughCoinsBuysFiveMovesOnce) {
  Open(OneMove());
  // Exactly the price. If the second tap were also taken as a purchase it would find 0 coins, so
  // the checks that the shop stayed shut and the balance is 0 cover it from both sides.
  SetCoins(90);
  PlayTheMove();
  ASSERT_TRUE(IsOpen(kLose));
  // A double tap: the second press lands before the first click fires.
  ASSERT_TRUE(QuickTap("Keep Button"));
  ASSERT_TRUE(QuickTap("Keep Button"));
  RunFor(0.25);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Coins(), 0) << "charged once";
  EXPECT_EQ(board().moveLeft, 5);
  EXPECT_EQ(board().state, GAME_STATE::WAITING_USER_SWAP);
  // The label on the play screen must follow the purchase too, not just the board's own count.
  auto* moves = engine->Find("Moves Text")->GetComponent<engine::Text>();
  EXPECT_EQ(moves->text, "5");
  EXPECT_FALSE(IsOpen(kLose));
  EXPECT_FALSE(IsOpen(kShop));
}

TEST_F(ResultPopups, KeepPlayingChargesThePriceAsItStandsAtTheTap) {
  Open(OneMove());
  SetCoins(500);
  PlayTheMove();
  ASSERT_TRUE(IsOpen(kLose));
  // Changed while the popup is already up: 500 - 120 is 380, where the price at opening would have
  // left 410.
  configure().keepPlayingCost = 120;
  ASSERT_TRUE(Tap("Keep Button"));
  EXPECT_EQ(Coins(), 380);
}

TEST_F(ResultPopups, TooFewCoinsOpenTheShopOnceAndChangeNothing) {
  struct Case {
    const char* button;
  } cases[] = {{"Keep Button"}, {"Skip Button"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Open(OneMove());
    GameData::instance->SaveOpendedLevel(3);
    // One coin short of the 90 for keeping on, and short of the 150 for skipping as well.
    SetCoins(89);
    PlayTheMove();
    ASSERT_TRUE(IsOpen(kLose));
    ASSERT_TRUE(QuickTap(c.button));
    ASSERT_TRUE(QuickTap(c.button));
    RunFor(0.25);
    EXPECT_TRUE(IsOpen(kShop));
    const engine::GameObject* canvas = engine->Find("Canvas");
    int shops = 0;
    // Counts the canvas's children by name, since IsOpen() cannot tell one shop from two stacked
    // on each other.
    for (int k = 0; k < canvas->childCount(); ++k) shops += canvas->GetChild(k)->name == kShop;
    EXPECT_EQ(shops, 1);
    EXPECT_EQ(Coins(), 89);
    EXPECT_EQ(board().moveLeft, 0);
    EXPECT_EQ(GameData::instance->GetOpendedLevel(), 3);
    EXPECT_FALSE(OnMap());
    EXPECT_TRUE(IsOpen(kLose)) << "the player may come back from the shop and choose again";

    // Back from the shop with enough coins, the same button now buys.
    Back();
    // Lets the shop finish closing, with one tick over, so the tap that follows is meant for the
    // lose popup.
    RunFor(Popup::kCloseDelay + kTick);
    SetCoins(1000);
    ASSERT_TRUE(Tap(c.button));
    // Only asks for a lower balance because the two buttons have different prices, and skipping
    // can also pay a star bonus back.
    EXPECT_LT(Coins(), 1000);
  }
}

TEST_F(ResultPopups, SkipRecordsTheLevelOnceAndLeavesForTheMap) {
  LevelPicture picture = OneMove();
  picture.score1Star = 10;  // the move's 30 is one star
  Open(picture);
  // Skipping counts as passing the level, so the mark must go from 3 to 4 though the targets were
  // not met.
  GameData::instance->SaveOpendedLevel(3);
  SetCoins(300);
  PlayTheMove();
  ASSERT_TRUE(IsOpen(kLose));
  ASSERT_TRUE(QuickTap("Skip Button"));
  ASSERT_TRUE(QuickTap("Skip Button"));
  ASSERT_TRUE(RunUntilScreen(kMapScreen));
  EXPECT_EQ(Coins(), 300 - 150 + 10) << "charged once, one star's bonus once";
  EXPECT_EQ(GameData::instance->GetOpendedLevel(), 4);
  EXPECT_EQ(GameData::instance->GetLevelScore(3), 30);
  ASSERT_TRUE(OnMap());
  RunFor(0.6);
  EXPECT_TRUE(IsOpen("LevelPopup(Clone)"));
  EXPECT_EQ(LevelLoader::instance->level, 4);
}

TEST_F(ResultPopups, ReplayAndExitLeaveForTheMapWithOrWithoutTheLevelsPopup) {
  const struct {
    const char* button;
    bool levelPopup;
  } cases[] = {{"Replay Button", true}, {"Exit Button", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // A fresh start: the interstitial the last case's way out asked for would cover this one.
    Relaunch();
    configure().life = 2;
    Lives::Save(configure());
    Open(OneMove());
    PlayTheMove();
    ASSERT_TRUE(Tap(c.button));
    ASSERT_TRUE(RunUntilScreen(kMapScreen));
    RunFor(0.6);
    EXPECT_EQ(IsOpen("LevelPopup(Clone)"), c.levelPopup);
    if (c.levelPopup) {
      EXPECT_EQ(LevelLoader::instance->level, 3) << "the same level again";
    }
    // Neither way out gives a life back; only a win does that.
    EXPECT_EQ(configure().life, 2) << "the life spent stays spent";
  }
}

// --- settings and the back key -------------------------------------------------------------

TEST_F(ResultPopups, SettingsHoldTheBoardUntilClosedAndLeadToTheMap) {
  // Five moves, so the one played after the settings close leaves 4 and the level goes on.
  Open(OneMove(5));
  ASSERT_TRUE(Tap("Settings Button"));
  ASSERT_TRUE(IsOpen(kSettings));
  EXPECT_EQ(board().state, GAME_STATE::OPENING_POPUP);
  EXPECT_TRUE(Shown(kSettings, "SoundButton"));
  EXPECT_TRUE(Shown(kSettings, "MusicButton"));
  ASSERT_TRUE(Tap(kSettings, "Close Button"));
  // The board is released at once on closing, while the popup itself still takes kCloseDelay to
  // go, which is waited out before the swipe.
  EXPECT_EQ(board().state, GAME_STATE::WAITING_USER_SWAP);
  RunFor(Popup::kCloseDelay);
  PlayTheMove();
  EXPECT_EQ(board().moveLeft, 4);

  ASSERT_TRUE(Tap("Settings Button"));
  ASSERT_TRUE(Tap(kSettings, "Map Button"));
  EXPECT_TRUE(RunUntilScreen(kMapScreen));
}

TEST_F(ResultPopups, SettingsNeverOpenMidMoveSoTheLastMoveStillEndsTheLevel) {
  // Escape and the settings button during the last, winning move.
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "back key" : "settings button");
    Open(Won());
    // Returns with the move still under way, where the fixture's own Swipe would have let the
    // board settle first.
    player->Swipe(2, 1, SWAP_DIRECTION::TOP);
    ASSERT_TRUE(player->RunUntil([&] { return board().matching >= 1; }, 5));
    // Makes sure the tap or key really comes in the middle of the move, or the test would prove
    // nothing.
    ASSERT_TRUE(board().lockSwap);
    if (byKey)
      Back();
    else
      ASSERT_TRUE(QuickTap("Settings Button"));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_FALSE(IsOpen(kSettings));
    EXPECT_TRUE(IsOpen(kWin)) << "the win still comes";
    EXPECT_EQ(GameData::instance->GetLevelScore(3), 30) << "and is saved";
  }
}

TEST_F(ResultPopups, EscapeClosesTheTopPopupFirstAndOpensSettingsOnlyWhenIdle) {
  // Begin leaves the level in its opening, which Open would have played through.
  Begin(TwoMoves(2));
  RunFor(1.0);  // inside the target popup's sequence
  Back();
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_FALSE(IsOpen(kSettings)) << "not during the opening";

  Back();
  EXPECT_TRUE(IsOpen(kSettings));
  Back();
  EXPECT_FALSE(IsOpen(kSettings));
  EXPECT_EQ(board().state, GAME_STATE::WAITING_USER_SWAP);
  RunFor(Popup::kCloseDelay + kTick);

  // The lose popup with the shop over it: the shop goes, the lose popup stays.
  SetCoins(0);
  // These two swipes use up both moves, and with no coins the keep button has to lead to the shop.
  PlayTheMove();
  Swipe(2, 4, SWAP_DIRECTION::TOP);
  ASSERT_TRUE(IsOpen(kLose));
  ASSERT_TRUE(Tap("Keep Button"));
  ASSERT_TRUE(IsOpen(kShop));
  Back();
  EXPECT_FALSE(IsOpen(kShop));
  EXPECT_TRUE(IsOpen(kLose));
  Back();
  EXPECT_TRUE(IsOpen(kLose)) << "the result is chosen with its buttons";
  EXPECT_FALSE(IsOpen(kSettings));
}

// --- notices ---------------------------------------------------------------------------------

TEST_F(ResultPopups, ADeadBoardShowsTheNoMovesNoticeWhileItReshuffles) {
  configure().reshuffleWithoutMoves = true;
  LevelPicture picture = DeadBoard();
  Begin(picture);
  bool shown = false;
  // Latches `shown`, so the run stops on the first frame the notice is open and the state is read
  // at that moment.
  ASSERT_TRUE(player->RunUntil([&] { return shown = shown || IsOpen("NoMatchesdPopup(Clone)"); }, 10));
  EXPECT_EQ(board().state, GAME_STATE::NO_MATCHES_REGENERATING);
  ASSERT_TRUE(RunUntilSettled());
  // Looks for the object itself rather than an open popup, so a notice still on its way out would
  // fail here.
  EXPECT_EQ(engine->Find("NoMatchesdPopup(Clone)"), nullptr) << "gone before the player gets the board";
}

TEST_F(ResultPopups, NoticesDuringPlayNeverStopTheNextSwipe) {
  const struct {
    const char* what;
    bool fiveMoves;
    std::vector<std::string> popups;  // one of them is on show when the swipe comes
  } cases[] = {{"five extra moves", true, {"Plus5MovesPopup(Clone)"}},
               {"praise", false, {"AmazingPopup(Clone)", "ExcellentPopup(Clone)", "GreatPopup(Clone)"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    configure().beginFiveMoves = c.fiveMoves;
    // With 1 the very first move brings praise; 1000 keeps praise out of the case that is about
    // the extra moves.
    configure().encouragingPopup = c.fiveMoves ? 1000 : 1;  // every move is praised
    Open(TwoMoves(5));
    // Praise needs a move to answer, while the extra-moves notice is already up when the level has
    // opened.
    if (!c.fiveMoves) PlayTheMove();
    bool shown = false;
    for (const std::string& name : c.popups) shown = shown || IsOpen(name);
    ASSERT_TRUE(shown);
    // Read from the board, because the extra moves make the starting count differ between the two
    // cases.
    const int moves = board().moveLeft;
    Swipe(2, 4, SWAP_DIRECTION::TOP);
    EXPECT_EQ(board().moveLeft, moves - 1) << "the swipe under the notice is a move";
  }
}

TEST_F(ResultPopups, AWinWithMovesLeftTellsSoBeforeTheBonusPlay) {
  LevelPicture picture = Won();
  // The winning swipe takes one of the three, which leaves two for the bonus play to spend.
  picture.moves = 3;
  Open(picture);
  player->Swipe(2, 1, SWAP_DIRECTION::TOP);
  bool told = false;
  ASSERT_TRUE(player->RunUntil(
      [&] {
        // Remembered on every frame, since the notice comes before the win popup and need not be
        // open any more when the run stops.
        told = told || IsOpen("CompletedPopup(Clone)");
        return IsOpen(kWin);
      },
      30));
  EXPECT_TRUE(told);
  EXPECT_EQ(board().moveLeft, 0) << "the moves left were spent";
}

}  // namespace
}  // namespace testing_support
