// The level map through the headless game: buttons by name, the saved progress in the data
// folder, the back key, and the screens it leads to.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MapScreen.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "progress/GameData.h"
#include "progress/SaveContainer.h"
#include "screens/Help.h"
#include "screens/MapScene.h"
#include "screens/Popup.h"
#include "screens/UILevel.h"
#include "screens/UILevelPopup.h"
#include "support/GameFixture.h"

namespace {

using testing_support::GameFixture;

constexpr const char* kGold = "sprites/ui_star_gold.svg";
constexpr const char* kGrey = "sprites/ui_star_grey.svg";

class MapTest : public GameFixture {
 protected:
  // Saves the progress as a finished game would have, then starts the app again so the map reads
  // it back from the data folder.
  void Saved(int openedLevel, const std::map<int, int>& stars) {
    GameData& data = *GameData::instance;
    data.SaveTogether([&] {
      data.SaveOpendedLevel(openedLevel);
      for (const auto& [level, star] : stars) data.SaveLevelStatistics(level, 100 * star, star);
    });
    Relaunch();
  }

  void OpenMap() {
    engine->LoadScreen(kMapScreen);
    Frame();
    Frame();
    ASSERT_NE(MapScene::Instance.Get(), nullptr);
  }

  [[nodiscard]] engine::GameObject* Find(const std::string& name) const { return engine->Find(name); }

  // Level n's button is child n of the map's levels, shown or not: off the view it is switched off.
  [[nodiscard]] UILevel* Button(int level) const {
    MapScene* map = MapScene::Instance;
    engine::GameObject* levels = map ? map->levels.Get() : nullptr;
    if (!levels || level < 1 || level >= levels->childCount()) return nullptr;
    return levels->GetChild(level)->GetComponent<UILevel>();
  }

  [[nodiscard]] std::string LabelOf(const std::string& name) const {
    engine::GameObject* object = Find(name);
    const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }

  // How a button shows: its status, then its number and stars as seen ("-" for a hidden part,
  // "g"/"s" for a gold or grey star), and "lock" or "soon" when that sign shows.
  [[nodiscard]] std::string Look(int level) const {
    const UILevel* button = Button(level);
    if (!button) return "<missing>";
    const char* names[] = {"LOCKED", "CURRENT", "OPENED"};
    std::string look = names[static_cast<int>(button->status)];
    const engine::GameObject* number = button->number.Get();
    look += " " + (number->activeSelf() ? number->GetComponent<engine::Text>()->text : std::string("-")) + " ";
    for (const engine::GameObject* star : {button->star1.Get(), button->star2.Get(), button->star3.Get()}) {
      const std::string& sprite = star->GetComponent<engine::Image>()->sprite;
      look += !star->activeSelf() ? "-" : sprite == kGold ? "g" : sprite == kGrey ? "s" : "?";
    }
    if (button->lockedBackgroundSprite->activeSelf()) look += " lock";
    if (button->comingSoonSign->activeSelf()) look += " soon";
    const auto* clickable = button->gameObject()->GetComponent<engine::AnimatedButton>();
    if (!clickable->interactable) look += " inert";
    return look;
  }

  // The key is read in the next frame; a closed popup goes half a second later.
  void BackAndWait() {
    Back();
    RunFor(0.6);
  }

  // The object named `name` under `root`, at any depth.
  [[nodiscard]] static engine::GameObject* Under(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (int k = 0; k < root->childCount(); ++k) {
      engine::GameObject* child = root->GetChild(k);
      if (child->name == name) return child;
      if (engine::GameObject* found = Under(child, name)) return found;
    }
    return nullptr;
  }
};

TEST_F(MapTest, EachButtonShowsItsLevelsStateAndTheStarsSaved) {
  struct Row {
    const char* name;
    int openedLevel;
    std::map<int, int> stars;
    int maxLevel;
    std::map<int, std::string> looks;
    const char* starLabel;
  };
  const Row rows[] = {
      {"a new player", 1, {}, 100,
       {{1, "CURRENT 1 sss"}, {2, "LOCKED - --- lock inert"}, {100, "LOCKED - --- lock inert"}}, "0/3"},
      {"four levels in", 4, {{1, 3}, {2, 1}, {3, 0}, {4, 2}}, 100,
       {{1, "OPENED 1 ggg"},
        {2, "OPENED 2 gss"},
        {3, "OPENED 3 sss"},  // no stars: drawn as they were
        {4, "CURRENT 4 sss"},  // a current level shows none of its stars
        {5, "LOCKED - --- lock inert"},
        {10, "LOCKED - --- lock inert"},
        {11, "LOCKED - --- lock inert"}},
       "6/12"},
      {"on the last level", 4, {{3, 1}, {4, 2}}, 4, {{3, "OPENED 3 gss"}, {4, "CURRENT 4 ggs"}}, "3/12"},
      // Beyond the shipped levels the current one has no file: it shows as coming soon, and its
      // stars cannot be earned, so they are not counted.
      {"past the shipped levels", 101, {{100, 3}}, 102, {{100, "OPENED 100 ggg"}, {101, "CURRENT - --- soon inert"}},
       "3/300"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    Relaunch();
    Saved(row.openedLevel, row.stars);
    configure().maxLevel = row.maxLevel;
    // The save's reader brings a level past the tuning's last down to it: a player beyond the
    // shipped files is one whose tuning goes further and who has just won the last of them.
    if (row.openedLevel > GameData::instance->openedLevel) GameData::instance->SaveOpendedLevel(row.openedLevel);
    OpenMap();
    int buttons = 0;
    for (int level = 1; Button(level); ++level) ++buttons;
    EXPECT_EQ(buttons, row.maxLevel);
    for (const auto& [level, look] : row.looks) EXPECT_EQ(Look(level), look) << "level " << level;
    EXPECT_EQ(LabelOf("Stars Text"), row.starLabel);
    EXPECT_EQ(LabelOf("Coins Text"), std::to_string(GameData::instance->playerCoin));

    // The marker stands over the current level, and bobs.
    engine::GameObject* person = Find("Person");
    const engine::Vec3 current = Button(row.openedLevel)->gameObject()->localPosition;
    ASSERT_EQ(person->parent(), Button(row.openedLevel)->gameObject()->parent());
    EXPECT_NEAR(person->localPosition.x, current.x, 1e-3f);
    const float first = person->localPosition.y;
    EXPECT_GT(first, current.y);
    RunFor(0.5);
    EXPECT_GT(person->localPosition.y, first);
  }
}

TEST_F(MapTest, ASaveOfValuesNoGameWritesShowsOnlyWhatCanBeEarned) {
  // Stars and coins past what any game writes: the star total must neither overflow nor count them.
  const std::string saved =
      R"({"player_coin":-2147483648,"opened_level":3,"single_breaker":1,"row_breaker":1,"column_breaker":1,)"
      R"("rainbow_breaker":1,"oven_breaker":1,"begin_five_moves":1,"begin_rainbow":1,"begin_bomb_breaker":1,)"
      R"("level_statistics":[{"level_number":1,"level_score":900,"level_star":2147483647},)"
      R"({"level_number":2,"level_score":500,"level_star":2},{"level_number":3,"level_score":1,"level_star":99}]})";
  ASSERT_TRUE(engine::WriteFileAtomic((dataFolder / Configure::game_data).string(), WriteStringContainer(saved)));
  Relaunch();
  OpenMap();
  EXPECT_EQ(LabelOf("Stars Text"), "2/9");
  EXPECT_EQ(LabelOf("Coins Text"), "0");
  EXPECT_EQ(Look(1), "OPENED 1 sss");
  EXPECT_EQ(Look(2), "OPENED 2 ggs");
}

// The map draws the stretch of its path in view: more levels off the screen add nothing to a frame,
// at the foot of the path and further up it.
TEST_F(MapTest, AFrameDrawsAsMuchForAPathOfFortyLevelsAsForOneOfFourHundred) {
  for (const int opened : {1, 15}) {
    SCOPED_TRACE("current level " + std::to_string(opened));
    std::vector<std::size_t> drawn;
    for (const int maxLevel : {40, 400}) {
      std::filesystem::remove_all(dataFolder);
      std::filesystem::create_directories(dataFolder);
      Relaunch();
      Saved(opened, {});
      configure().maxLevel = maxLevel;
      backend->captureDrawing = true;
      OpenMap();
      RunFor(0.5);
      drawn.push_back(backend->lastFrameCommands);
    }
    EXPECT_GT(drawn[0], 0u);
    EXPECT_EQ(drawn[1], drawn[0]);
  }
}

TEST_F(MapTest, TappingAnOpenLevelOpensItsPopupAndALockedOneNothing) {
  Saved(3, {{2, 2}});
  OpenMap();
  ASSERT_TRUE(Tap("Level 2"));
  ASSERT_NE(Find("LevelPopup(Clone)"), nullptr);
  EXPECT_EQ(LevelLoader::instance->level, 2);
  EXPECT_EQ(LabelOf("Level Text"), "LEVEL 2");
  EXPECT_EQ(LabelOf("Target Text"), LevelLoader::instance->targetText);
  EXPECT_FALSE(LevelLoader::instance->targetText.empty());
  engine::GameObject* popup = Find("LevelPopup(Clone)");
  EXPECT_TRUE(Under(popup, "Star 1")->activeSelf());
  EXPECT_TRUE(Under(popup, "Star 2")->activeSelf());
  EXPECT_FALSE(Under(popup, "Star 3")->activeSelf());

  ASSERT_TRUE(Tap("Close Button"));
  RunFor(0.6);
  EXPECT_EQ(Find("LevelPopup(Clone)"), nullptr);

  ASSERT_TRUE(Tap("Level 4"));  // locked
  RunFor(0.6);
  EXPECT_EQ(Find("LevelPopup(Clone)"), nullptr);
  EXPECT_EQ(LevelLoader::instance->level, 2);
}

TEST_F(MapTest, PlayStartsTheChosenLevelForALifeAndWithNoLivesStaysOnTheMap) {
  Saved(3, {});
  OpenMap();
  const int lives = configure().life;
  ASSERT_GE(lives, 1);
  ASSERT_TRUE(Tap("Level 2"));
  ASSERT_TRUE(Tap("Play Button"));
  ASSERT_TRUE(RunUntilScreen(kPlayScreen));
  ASSERT_NE(Board::Instance, nullptr);
  EXPECT_EQ(LevelLoader::instance->level, 2);
  EXPECT_EQ(configure().life, lives - 1);

  GoToMap();
  Frame();
  Frame();
  configure().life = 0;
  ASSERT_TRUE(Tap("Level 1"));
  ASSERT_TRUE(Tap("Play Button"));
  RunFor(0.5);
  EXPECT_EQ(engine->activeScreenName(), kMapScreen);
  EXPECT_EQ(configure().life, 0);
  EXPECT_NE(Find("LevelPopup(Clone)"), nullptr);
}

TEST_F(MapTest, ScreensFollowTheBuildOrderAndTheTitleLeadsToTheMap) {
  engine->LoadScreen(kTitleScreen);
  Frame();
  EXPECT_EQ(engine->activeScreenIndex(), 0);
  ASSERT_TRUE(Tap("Play Button"));
  ASSERT_TRUE(RunUntilScreen(kMapScreen));
  EXPECT_EQ(engine->activeScreenIndex(), 2);
}

TEST_F(MapTest, AComingSoonLevelNeverOpens) {
  Saved(101, {});
  configure().maxLevel = 102;
  // Nothing even tries to read the level's missing file.
  std::vector<std::string> errors;
  engine::SetLogSinkForTesting([&](engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::ERROR) errors.emplace_back(message);
  });
  OpenMap();
  ASSERT_TRUE(Tap("Level 101"));
  RunFor(1);
  EXPECT_EQ(Find("LevelPopup(Clone)"), nullptr);
  EXPECT_NE(LevelLoader::instance->level, 101);

  // Nor when asked for on arrival, as after winning the last level that ships.
  configure().autoPopup = 101;
  OpenMap();
  RunFor(1.5);
  EXPECT_EQ(Find("LevelPopup(Clone)"), nullptr);
  EXPECT_EQ(configure().autoPopup, 0);
  engine::SetLogSinkForTesting({});
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MapTest, ArrivingWithALevelAskedForOpensItsPopupOnce) {
  struct Row {
    int autoPopup;
    bool opens;
  };
  for (const Row row : {Row{3, true}, Row{0, false}, Row{101, false}}) {
    SCOPED_TRACE(row.autoPopup);
    Saved(3, {});
    configure().autoPopup = row.autoPopup;
    OpenMap();
    RunFor(0.4);
    EXPECT_EQ(Find("LevelPopup(Clone)"), nullptr) << "opens half a second after arrival";
    RunFor(0.2);
    EXPECT_EQ(Find("LevelPopup(Clone)") != nullptr, row.opens);
    EXPECT_EQ(configure().autoPopup, row.opens ? 0 : row.autoPopup);
    if (!row.opens) continue;
    EXPECT_EQ(LabelOf("Level Text"), "LEVEL 3");
    RunFor(0.6);
    EXPECT_TRUE(Help::instance->help);

    // A second arrival asks for nothing.
    OpenMap();
    RunFor(1.5);
    EXPECT_EQ(Find("LevelPopup(Clone)"), nullptr);
  }
}

TEST_F(MapTest, ALevelTappedBeforeTheLevelAskedForOpensIsTheOnlyPopup) {
  Saved(3, {});
  configure().autoPopup = 3;
  OpenMap();
  RunFor(0.25);
  ASSERT_TRUE(Tap("Level 2"));
  RunFor(1);
  int open = 0;
  for (const Popup* popup : Popup::Live()) open += popup->gameObject()->name == "LevelPopup(Clone)" && !popup->closing();
  EXPECT_EQ(open, 1);
  EXPECT_EQ(LabelOf("Level Text"), "LEVEL 2");
  EXPECT_EQ(LevelLoader::instance->level, 2) << "the level played is the one on show";
  EXPECT_EQ(configure().autoPopup, 0);
}

// The back key closes the top-most kind of popup first, one per press, and leaves for the
// title once none is open. Popups this map does not build yet are stood in for by plain ones.
TEST_F(MapTest, BackClosesPopupsInOrderThenLeavesForTheTitle) {
  const std::vector<std::string> order = {"ShopPopupMap",       "BeginBooster1Popup", "BeginBooster2Popup",
                                          "BeginBooster3Popup", "LifePopup",          "PackagePopup"};
  for (const std::string& name : order)
    engine->RegisterTemplate("Test/" + name, [](engine::GameObject* parent) {
      engine::GameObject* popup = engine::GameObject::Create("", parent);
      popup->AddComponent<Popup>();
      return popup;
    });
  OpenMap();
  ASSERT_TRUE(Tap("Level 1"));
  ASSERT_NE(Find("LevelPopup(Clone)"), nullptr);
  engine::GameObject* help = Find("Help");
  engine::GameObject* step = engine::GameObject::Create("Step", help);
  // Opened in the reverse order, so that the last opened is never simply the one closed.
  for (auto it = order.rbegin(); it != order.rend(); ++it) engine->Instantiate("Test/" + *it, Find("Canvas"));

  std::vector<std::string> open = order;
  open.push_back("LevelPopup");
  while (!open.empty()) {
    SCOPED_TRACE(open.front());
    BackAndWait();
    EXPECT_EQ(Find(open.front() + "(Clone)"), nullptr);
    open.erase(open.begin());
    for (const std::string& still : open) EXPECT_NE(Find(still + "(Clone)"), nullptr) << still;
    EXPECT_EQ(engine->activeScreenName(), kMapScreen);
  }
  EXPECT_FALSE(step->activeSelf()) << "the tutorial's step goes with the level popup";
  Back();
  EXPECT_NE(Find("TransitionCanvas"), nullptr) << "the map fades out to the title";
  RunFor(0.6);
  EXPECT_EQ(engine->activeScreenName(), kTitleScreen);
}

TEST_F(MapTest, TwoQuickBacksCloseTwoPopupsAndStayOnTheMap) {
  engine->RegisterTemplate("Test/LifePopup", [](engine::GameObject* parent) {
    engine::GameObject* popup = engine::GameObject::Create("", parent);
    popup->AddComponent<Popup>();
    return popup;
  });
  OpenMap();
  ASSERT_TRUE(Tap("Level 1"));
  engine->Instantiate("Test/LifePopup", Find("Canvas"));
  Back();
  Back();  // while the first is still closing
  RunFor(0.6);
  EXPECT_EQ(Find("LifePopup(Clone)"), nullptr);
  EXPECT_EQ(Find("LevelPopup(Clone)"), nullptr);
  EXPECT_EQ(engine->activeScreenName(), kMapScreen);
}

TEST_F(MapTest, FoundTargetShowsWhenTheCurrentLevelIsOutOfSightAndScrollsBackToIt) {
  Saved(9, {});
  OpenMap();
  MapScene& map = *MapScene::Instance;
  engine::GameObject* content = map.scrollContent.Get();
  const float centred = content->localPosition.y;
  EXPECT_FALSE(map.foundTarget->activeSelf());
  content->localPosition.y = centred - 3000;  // scrolled far up the map
  Frame();
  ASSERT_TRUE(map.foundTarget->activeSelf());
  ASSERT_TRUE(Tap("Found Target"));
  RunFor(1.2);
  EXPECT_NEAR(content->localPosition.y, centred, 1e-3f);
  EXPECT_FALSE(map.foundTarget->activeSelf());
}

TEST_F(MapTest, BeginBoosterSlotsToggleForTheLevelStartAndAnEmptyOneOffersAPurchase) {
  GameData::instance->SaveTogether([] {
    GameData::instance->SaveBeginFiveMoves(1);
    GameData::instance->SaveBeginRainbow(0);
    GameData::instance->SaveBeginBombBreaker(2);
  });
  Saved(24, {});
  GameData& data = *GameData::instance;
  engine->RegisterTemplate("Prefabs/MapScene/BeginBooster2Popup", [](engine::GameObject* parent) {
    engine::GameObject* popup = engine::GameObject::Create("", parent);
    popup->AddComponent<Popup>();
    return popup;
  });
  OpenMap();
  ASSERT_TRUE(Tap("Level 24"));
  engine::GameObject* popup = Find("LevelPopup(Clone)");
  ASSERT_NE(popup, nullptr);
  auto shown = [&](const std::string& part) { return Under(Find("Booster Slot " + part.substr(0, 1)), part.substr(2)); };
  EXPECT_EQ(shown("1 Number")->GetComponent<engine::Text>()->text, "1");
  EXPECT_EQ(shown("3 Number")->GetComponent<engine::Text>()->text, "2");
  EXPECT_EQ(shown("2 Number")->GetComponent<engine::Text>()->text, "0");
  EXPECT_TRUE(shown("2 Add")->activeSelf());
  EXPECT_FALSE(shown("1 Add")->activeSelf());

  ASSERT_TRUE(Tap("Booster Slot 1"));
  EXPECT_TRUE(UILevelPopup::BoosterSelected(1));
  EXPECT_TRUE(shown("1 Tick")->activeSelf());
  EXPECT_FALSE(shown("1 Number")->activeSelf());
  ASSERT_TRUE(Tap("Booster Slot 3"));
  ASSERT_TRUE(Tap("Booster Slot 3"));
  EXPECT_FALSE(UILevelPopup::BoosterSelected(3));
  EXPECT_TRUE(shown("3 Number")->activeSelf());
  EXPECT_FALSE(shown("3 Tick")->activeSelf());

  // An empty stock offers to buy and selects nothing; the stock itself is never touched here.
  ASSERT_TRUE(Tap("Booster Slot 2"));
  EXPECT_NE(Find("BeginBooster2Popup(Clone)"), nullptr);
  EXPECT_FALSE(UILevelPopup::BoosterSelected(2));
  EXPECT_EQ(data.beginFiveMoves, 1);

  // The choice is made again each time the popup opens.
  ASSERT_TRUE(Tap("Close Button"));
  RunFor(0.6);
  ASSERT_TRUE(Tap("Level 24"));
  EXPECT_FALSE(UILevelPopup::BoosterSelected(1));
}

TEST_F(MapTest, SlotsOfBoostersNotYetUnlockedShowTheirLevelAndIgnoreTaps) {
  Saved(15, {});
  OpenMap();
  ASSERT_TRUE(Tap("Level 15"));
  const struct {
    int slot;
    bool unlocked;  // at level 10, 20 and 23
    const char* lockText;
  } slots[] = {{1, true, ""}, {2, false, "LEVEL 20"}, {3, false, "LEVEL 23"}};
  for (const auto& row : slots) {
    SCOPED_TRACE(row.slot);
    engine::GameObject* slot = Find("Booster Slot " + std::to_string(row.slot));
    EXPECT_EQ(Under(slot, "Locked")->activeSelf(), !row.unlocked);
    EXPECT_EQ(Under(slot, "Booster")->activeSelf(), row.unlocked);
    EXPECT_EQ(Under(slot, "Count")->activeSelf(), row.unlocked);
    if (!row.unlocked) {
      EXPECT_EQ(Under(slot, "Locked Text")->GetComponent<engine::Text>()->text, row.lockText);
    }
    const std::size_t sounds = backend->recordedAudio().played.size();
    ASSERT_TRUE(Tap("Booster Slot " + std::to_string(row.slot)));
    EXPECT_EQ(UILevelPopup::BoosterSelected(row.slot), row.unlocked);
    EXPECT_EQ(backend->recordedAudio().played.size() - sounds, row.unlocked ? 1u : 0u) << "the click sound";
  }
}

}  // namespace
