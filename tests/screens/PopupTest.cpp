/*
 * Drives popups through the headless game and checks when they open, take taps, close and vanish,
 * with time moved on by the tests themselves. The first fixture registers probe popups whose
 * callbacks add to counters it owns, then opens a board beneath them. The second uses the game's
 * own buttons and popups: each case wipes the save, arranges a screen, taps twice before the first
 * click can fire and counts the popups left open. A popup that is closing stays alive for a short
 * delay, so the tests treat closing and destroyed as separate states.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/MapScreen.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "engine/AnimatedButton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/UIElement.h"
#include "progress/GameData.h"
#include "screens/Popup.h"
#include "screens/PopupLayout.h"
#include "screens/PopupOpener.h"
#include "screens/SceneFlow.h"
#include "screens/UILevelPopup.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

// Counts what happens to it: openings, taps on its one-tap button and on its free button, and
// its destruction.
struct Tally {
  int opened = 0;
  int paid = 0;
  int free = 0;
  int closed = 0;  // the close button's own work
  int destroyed = 0;
};

// The counts live outside the popup, so they can still be read once it is destroyed. The pointer
// is borrowed and used without a check, so the template must set it before Open or OnDestroy runs.
class ProbePopup : public Popup {
 public:
  Tally* tally = nullptr;
  void Open() override { ++tally->opened; }
  void OnDestroy() override { ++tally->destroyed; }
};

class Popups : public GameFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because the lines after it need the engine.
    GameFixture::SetUp();
    // One builder serves three names, so the back-press test can open popups that differ in name
    // alone.
    for (const char* name : {"ProbePopup", "ShopPopupPlay", "SingleBoosterPopup"})
      engine->RegisterTemplate(std::string("Prefabs/Test/") + name, [this](engine::GameObject* parent) {
        auto* popup = CreatePopup<ProbePopup>(parent, {520, 420});
        popup->tally = &tally;
        engine::GameObject* panel = popup->panel.Get();
        engine::AnimatedButton* pay = PopupButton("Pay Button", panel, "Pay", {0.5f, 0.6f}, {300, 100});
        pay->onClick.push_back([this, popup] {
          // Paying goes through Spend, which grants the popup's single acting tap: the count rises
          // only when it returns true. The free button does not ask, so it shows whether other
          // buttons go inert as well.
          if (popup->Spend()) ++tally.paid;
        });
        PopupButton("Free Button", panel, "Free", {0.5f, 0.25f}, {300, 100})->onClick.push_back([this] { ++tally.free; });
        PopupCloseButton(panel, *popup, [this] { ++tally.closed; });
        return popup->gameObject();
      });
    Open(OneRunBoard());
  }

  // The cast is unchecked. It holds because the templates registered in SetUp under this path all
  // build a ProbePopup; a name whose template builds another type would break it.
  ProbePopup* OpenProbe(const std::string& name = "ProbePopup") {
    auto* opener = engine::GameObject::Create(name + " Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = "Prefabs/Test/" + name;
    return static_cast<ProbePopup*>(opener->OpenPopup());
  }

  Tally tally;
};

TEST_F(Popups, OpenOnTopOfTheCanvasNamedAfterTheirTemplate) {
  engine::GameObject* canvas = engine->Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  ProbePopup* first = OpenProbe();
  ProbePopup* second = OpenProbe();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->gameObject()->name, "ProbePopup(Clone)");
  EXPECT_EQ(second->gameObject()->name, "ProbePopup(Clone)") << "nothing stops a second copy";
  EXPECT_EQ(first->gameObject()->parent(), canvas);
  EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), second->gameObject()) << "the newest is drawn last, on top";
  EXPECT_EQ(tally.opened, 2);
}

TEST_F(Popups, ClosedPopupGoesHalfASecondLaterAndOnlyOnceWhenClosedTwice) {
  ProbePopup* popup = OpenProbe();
  // A Ref tests false once its object is destroyed, which a plain pointer could not tell.
  const engine::Ref<engine::GameObject> object(popup->gameObject());
  RunFor(0.5);
  ASSERT_TRUE(QuickTap("Close Button"));
  ASSERT_TRUE(QuickTap("Close Button"));
  RunFor(engine::AnimatedButton::kClickDelay);
  ASSERT_TRUE(popup->closing());
  const double closedAt = Now();
  EXPECT_FALSE(IsOpen("ProbePopup(Clone)")) << "a closing popup is no longer found as open";
  RunFor(0.25);
  popup->RunPopupDestroy();  // a close by name on top of the close button's
  // Measured from the first close, so earlier waits do not add up: with a half-second delay and
  // 0.25 s gone, this runs 0.5 - 1/64 - 0.25, about 0.234 s. The next wait ends 1/64 s past the
  // deadline. Had the second close restarted the clock, the object would last until 0.75 s.
  RunFor(closedAt + Popup::kCloseDelay - 1.0 / 64 - Now());
  EXPECT_TRUE(object) << "still there just before half a second";
  RunFor(2.0 / 64);
  EXPECT_FALSE(object) << "gone just after half a second from the first close, not a later one";
  EXPECT_EQ(tally.closed, 1);
  EXPECT_EQ(tally.destroyed, 1);
}

TEST_F(Popups, BackdropTakesEveryPressFromTheBoardAndTheUIBelow) {
  int under = 0;
  engine::GameObject* button = engine::GameObject::Create("Under Button", engine->Find("Canvas"));
  button->AddComponent<engine::UIElement>()->size = {200, 200};
  button->AddComponent<engine::Image>();
  button->AddComponent<engine::AnimatedButton>()->onClick.push_back([&] { ++under; });

  // Opened after the button was added to the same canvas, so the popup lies over it.
  ProbePopup* popup = OpenProbe();
  RunFor(0.5);
  const std::string before = Pieces();
  Swipe(2, 1, SWAP_DIRECTION::TOP);
  EXPECT_EQ(board().moveLeft, 30) << "a swipe on the dimmed board is no move";
  EXPECT_EQ(Pieces(), before);
  // Tap returning true does not mean the click reached the button; the counter decides that.
  EXPECT_TRUE(Tap("Under Button"));
  EXPECT_EQ(under, 0) << "the button under the popup";

  popup->Close();
  RunFor(Popup::kCloseDelay + 1.0 / 64);
  EXPECT_TRUE(Tap("Under Button"));
  EXPECT_EQ(under, 1);
  // Repeating the swipe proves it is a valid move. Without this, the first half would also pass
  // for a swipe that never counts.
  Swipe(2, 1, SWAP_DIRECTION::TOP);
  EXPECT_EQ(board().moveLeft, 29) << "the same swipe counts once the popup has gone";
}

TEST_F(Popups, OneActingTapPerPopup) {
  OpenProbe();
  RunFor(0.5);
  // Two presses before the first click fires: the second must not pay again.
  ASSERT_TRUE(QuickTap("Pay Button"));
  ASSERT_TRUE(QuickTap("Pay Button"));
  RunFor(0.5);
  EXPECT_EQ(tally.paid, 1);
  EXPECT_TRUE(Tap("Free Button"));
  EXPECT_EQ(tally.free, 0) << "every button is inert once the popup's tap is taken";
}

TEST_F(Popups, ClosingMakesTheButtonsInertEvenMidClick) {
  ProbePopup* popup = OpenProbe();
  RunFor(0.5);
  ASSERT_TRUE(QuickTap("Free Button"));
  popup->Close();  // before the click's tenth of a second has passed
  // Longer than the click's tenth of a second but shorter than the close delay, so the popup still
  // exists when the click falls due and the zero comes from its buttons being inert.
  RunFor(0.25);
  EXPECT_EQ(tally.free, 0);
  // Passes whether or not the tap finds the button, as long as the count stays at zero.
  EXPECT_FALSE(Tap("Free Button") && tally.free > 0);
}

TEST_F(Popups, EachBackPressClosesTheNextOpenPopupInTheBoardsOrder) {
  ProbePopup* booster = OpenProbe("SingleBoosterPopup");
  ProbePopup* shop = OpenProbe("ShopPopupPlay");
  RunFor(0.5);
  Back();
  EXPECT_TRUE(shop->closing());
  EXPECT_FALSE(booster->closing());
  Back();  // within the shop's half second: the shop is not closed again
  EXPECT_TRUE(booster->closing());
  RunFor(Popup::kCloseDelay + 1.0 / 64);
  EXPECT_EQ(tally.destroyed, 2);
}

// Every button that opens a popup, tapped twice in quick succession (or, where two buttons race,
// each once): one popup opens, and one only.
class Openers : public GameFixture {
 protected:
  // A new player's save with `coins`, the map's levels up to 24 open (every begin booster with them)
  // and no rainbow start or row booster in stock.
  void FreshStart(int coins) {
    // The running game goes before its folder is wiped, so nothing from the previous case is left
    // to use the old files.
    player.reset();
    engine.reset();
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    Relaunch();
    GameData& data = *GameData::instance;
    data.SaveTogether([&] {
      data.SaveOpendedLevel(24);
      data.SavePlayerCoin(coins);
      // Zero stock makes these two offer a purchase when tapped. The five-moves stock stays as a
      // new save has it, and the in-stock switch case relies on that being above zero.
      data.SaveBeginRainbow(0);
      data.SaveRowBreaker(0);
    });
  }
  void OpenMap() {
    GoToMap();
    Frame();
    Frame();
  }
  // A life spent on a play of level 24, and back on the map: the refill has something to sell.
  void OpenMapLifeShort() {
    OpenMap();
    ASSERT_TRUE(Tap("Level 24"));
    ASSERT_TRUE(Tap("Play Button"));
    ASSERT_TRUE(RunUntilScreen(kPlayScreen));
    OpenMap();
    ASSERT_TRUE(Tap("LifeBar"));
    ASSERT_TRUE(IsOpen("LifePopup(Clone)"));
  }
  // Popups in their closing delay are still in the live list, so they are left out by asking
  // closing().
  [[nodiscard]] static int OpenCount(const std::string& name) {
    int count = 0;
    for (const Popup* popup : Popup::Live()) count += popup->gameObject()->name == name && !popup->closing();
    return count;
  }
};

TEST_F(Openers, ADoubleTapOpensOnePopup) {
  struct Case {
    const char* name;
    int coins;
    std::function<void()> arrange;
    const char* first;
    const char* second;
    const char* popup;
  };
  // The arrange steps are stored, not run, while the table is built. Each runs after FreshStart
  // has replaced the engine, so they look objects up by name instead of holding pointers.
  const Case cases[] = {
      {"a level", 1000, [this] { OpenMap(); }, "Level 22", "Level 22", "LevelPopup(Clone)"},
      {"two levels at once", 1000, [this] { OpenMap(); }, "Level 21", "Level 22", "LevelPopup(Clone)"},
      {"an empty begin-booster slot", 1000,
       [this] {
         OpenMap();
         ASSERT_TRUE(Tap("Level 24"));
       },
       "Booster Slot 2", "Booster Slot 2", "BeginBooster2Popup(Clone)"},
      {"a begin booster without the coins", 0,
       [this] {
         OpenMap();
         ASSERT_TRUE(Tap("Level 24"));
         ASSERT_TRUE(Tap("Booster Slot 2"));
       },
       "Buy Package 1", "Buy Package 1", "ShopPopupMap(Clone)"},
      {"the lives", 1000, [this] { OpenMap(); }, "LifeBar", "LifeBar", "LifePopup(Clone)"},
      {"a refill without the coins", 0, [this] { OpenMapLifeShort(); }, "Refill Button", "Refill Button",
       "ShopPopupMap(Clone)"},
      {"the booster stock", 1000, [this] { OpenMap(); }, "Package Button", "Package Button",
       "PackagePopup(Clone)"},
      {"the settings", 1000, [this] { Open(kStillBoard); }, "Settings Button", "Settings Button",
       "SettingsPopup(Clone)"},
      {"an empty in-level booster", 1000, [this] { Open(kStillBoard); }, "Row Booster", "Row Booster",
       "RowBoosterPopup(Clone)"},
      {"an in-level booster without the coins", 0,
       [this] {
         Open(kStillBoard);
         ASSERT_TRUE(Tap("Row Booster"));
       },
       "Buy Package 1", "Buy Package 1", "ShopPopupPlay(Clone)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStart(c.coins);
    c.arrange();
    // A failed ASSERT inside arrange leaves only that lambda or helper, so the loop has to stop
    // here itself or it would tap on the wrong screen.
    if (HasFatalFailure()) return;
    RunFor(Popup::kCloseDelay);
    // Starting from none open, the final count of one can only come from the two taps.
    ASSERT_EQ(OpenCount(c.popup), 0);
    ASSERT_TRUE(QuickTap(c.first));
    ASSERT_TRUE(QuickTap(c.second));
    RunFor(1);
    EXPECT_EQ(OpenCount(c.popup), 1);
  }
}

// A switch tapped twice before its click: switched once.
TEST_F(Openers, ADoubleTapOnASwitchSwitchesOnce) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* button;
    std::function<bool()> switched;
  };
  const Case cases[] = {
      {"a begin-booster slot in stock",
       [this] {
         OpenMap();
         ASSERT_TRUE(Tap("Level 24"));
       },
       "Booster Slot 1", [] { return UILevelPopup::BoosterSelected(1); }},
      {"an in-level booster in stock",
       [this] {
         // FreshStart emptied this stock; with none, the tap would offer a purchase instead of
         // selecting the booster.
         GameData::instance->SaveRowBreaker(2);
         Open(kStillBoard);
       },
       "Row Booster", [this] { return board().booster == BOOSTER_TYPE::ROW_BREAKER; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStart(1000);
    c.arrange();
    if (HasFatalFailure()) return;
    RunFor(Popup::kCloseDelay);
    ASSERT_FALSE(c.switched());
    ASSERT_TRUE(QuickTap(c.button));
    ASSERT_TRUE(QuickTap(c.button));
    RunFor(1);
    // One switch leaves it on, while two would go on and off again, so a true result rules out the
    // double.
    EXPECT_TRUE(c.switched());
  }
}

// Two purchase popups of one begin booster, the second over the first: Buy on the one in front
// closes that one.
TEST_F(Openers, BuyClosesThePopupItWasTappedOn) {
  FreshStart(1000);
  OpenMap();
  ASSERT_TRUE(Tap("Level 24"));
  ASSERT_TRUE(Tap("Booster Slot 2"));
  engine::GameObject* levelPopup = engine->Find("LevelPopup(Clone)");
  ASSERT_NE(levelPopup, nullptr);
  // Both popups will carry the same name, so this one is looked up before the second exists.
  Popup* behind = Popup::FindOpen("BeginBooster2Popup(Clone)");
  ASSERT_NE(behind, nullptr);
  // Opened through the level popup's own opener, since the slot's button is now covered by the
  // first purchase popup.
  Popup* front = levelPopup->GetComponent<UILevelPopup>()->beginBooster2Popup->OpenPopup();
  ASSERT_NE(front, nullptr);
  RunFor(Popup::kCloseDelay);
  ASSERT_TRUE(Tap("Buy Package 1"));
  EXPECT_TRUE(front->closing());
  // Closing by name could pick this one instead, as the names are equal.
  EXPECT_FALSE(behind->closing());
  // One price is taken, so the purchase went through exactly once.
  EXPECT_EQ(GameData::instance->playerCoin, 1000 - configure().beginRainbowCost1);
}

}  // namespace
}  // namespace testing_support
