#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/MapScreen.h"
#include "app/PlayScreen.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIElement.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "progress/GameData.h"
#include "screens/Popup.h"
#include "screens/SceneFlow.h"
#include "screens/TutorialScript.h"
#include "screens/UILevel.h"
#include "sdl/LookShots.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

[[nodiscard]] bool Inside(const Rect& inner, float width, float height) {
  return inner.x >= -0.5f && inner.y >= -0.5f && inner.x + inner.w <= width + 0.5f && inner.y + inner.h <= height + 0.5f;
}

[[nodiscard]] bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

[[nodiscard]] Rect RectOf(const GameObject* object) { return object->GetComponent<UIElement>()->ScreenRect(); }

// Each booster's step on the level that brings it in, drawn in both phone orientations: its arrow
// and words stand whole in the window, and the words leave what they point at (and a popup holding
// it) uncovered. The
// pictures are kept in CRUMBLEWAY_LOOK_DIR when that names a folder, for people to look at.
TEST(BoosterStepsLook, EveryStepPointsAtItsBoosterInBothOrientations) {
  const fs::path folder = testing_support::MakeTempFolder("crumbleway-booster-steps-look");
  struct Case {
    int level;
    BOOSTER_TYPE booster;
    const char* target;
    bool onMap;
  };
  const Case cases[] = {{7, BOOSTER_TYPE::SINGLE_BREAKER, "Single Booster", false},
                        {12, BOOSTER_TYPE::ROW_BREAKER, "Row Booster", false},
                        {15, BOOSTER_TYPE::COLUMN_BREAKER, "Column Booster", false},
                        {18, BOOSTER_TYPE::RAINBOW_BREAKER, "Rainbow Booster", false},
                        {25, BOOSTER_TYPE::OVEN_BREAKER, "Oven Booster", false},
                        {10, BOOSTER_TYPE::BEGIN_FIVE_MOVES, "Booster Slot 1", true},
                        {20, BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER, "Booster Slot 2", true},
                        {23, BOOSTER_TYPE::BEGIN_BOMB_BREAKER, "Booster Slot 3", true}};
  for (const auto& [width, height] : {std::pair{540, 960}, {960, 540}}) {
    // One engine for all steps of a window size: its sprites are drawn once.
    std::unique_ptr<SdlBackend> backend = SdlBackend::OpenOffscreen(width, height);
    ASSERT_TRUE(backend);
    EngineOptions options;
    options.dataFolder = (folder / std::to_string(width)).string();
    auto engine = std::make_unique<Engine>(*backend, options);
    RegisterScreens();
    ASSERT_TRUE(EnsureAppObjects());
    for (const Case& c : cases) {
      const std::string name = "booster-step-" + std::to_string(c.level) + "-" + std::to_string(width) + "x" +
                               std::to_string(height);
      SCOPED_TRACE(name);
      GameData::instance->SaveOpendedLevel(c.level);
      if (c.onMap) {
        // The map opens on the level last loaded.
        LevelLoader::instance->level = c.level;
        engine->LoadScreen(kMapScreen);
        for (int k = 0; k < 2; ++k) engine->Frame(0.25);
        GameObject* button = engine->Find("Level " + std::to_string(c.level));
        ASSERT_NE(button, nullptr);
        button->GetComponent<UILevel>()->LevelClick();
      } else {
        ASSERT_TRUE(OpenLevel(c.level));
      }
      // Past the level's opening (or the popup's), and past the arrival of the step.
      for (int k = 0; k < (c.onMap ? 4 : 12); ++k) engine->Frame(0.25);
      for (int k = 0; k < 4; ++k) engine->Frame(1.0 / 60);
      GameObject* step = engine->Find(BoosterStepName(c.booster));
      ASSERT_NE(step, nullptr);
      GameObject* target = engine->Find(c.target);
      ASSERT_NE(target, nullptr);
      const Rect arrow = RectOf(step->FindChild("Arrow Anchor"));
      const Rect words = RectOf(step->FindChild("Panel"));
      const Rect on = RectOf(target);
      const float w = static_cast<float>(width), h = static_cast<float>(height);
      EXPECT_TRUE(Inside(arrow, w, h));
      EXPECT_TRUE(Inside(words, w, h));
      EXPECT_FALSE(Overlap(words, on)) << "the words cover what they point at";
      EXPECT_FALSE(Overlap(words, arrow)) << "the words cover the arrow";
      // On a popup the words stand clear of its panel, hiding none of the level's picture and targets.
      if (const Popup* popup = Popup::Of(target); popup && popup->panel)
        EXPECT_FALSE(Overlap(words, RectOf(popup->panel.Get()))) << "the words cover the popup";
      ASSERT_TRUE(testing_support::SaveLook(*backend, folder, name));
    }
    engine.reset();
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
