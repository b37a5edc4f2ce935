#include <string>
#include <vector>

#include "content/Configure.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "engine/UIElement.h"
#include "progress/Lives.h"
#include "screens/MapScene.h"
#include "screens/Popup.h"
#include "screens/SceneFlow.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

[[nodiscard]] std::string Describe(const engine::Rect& r) {
  return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h));
}

[[nodiscard]] bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.w <= outer.x + outer.w + 1 &&
         inner.y + inner.h <= outer.y + outer.h + 1;
}

[[nodiscard]] bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w - 1 && b.x < a.x + a.w - 1 && a.y < b.y + b.h - 1 && b.y < a.y + a.h - 1;
}

class MapBar : public GameFixture, public ::testing::WithParamInterface<engine::Vec2> {
 protected:
  void SetUp() override {
    screenSize = GetParam();
    GameFixture::SetUp();
  }

  void OpenMap() {
    engine->LoadScreen(kMapScreen);
    RunFor(1);
    ASSERT_NE(MapScene::Instance.Get(), nullptr);
  }

  [[nodiscard]] engine::Rect RectOf(const std::string& name) const {
    engine::GameObject* object = engine->Find(name);
    EXPECT_NE(object, nullptr) << name << " is not shown";
    return object ? object->GetComponent<engine::UIElement>()->ScreenRect() : engine::Rect{};
  }

  [[nodiscard]] std::string TextOf(const std::string& name) const {
    engine::GameObject* object = engine->Find(name);
    return object ? object->GetComponent<engine::Text>()->text : "(not shown)";
  }

  // The bar across the window's top, every counter and the gear whole on it and apart, and the
  // map's view below it, so no level lies under the counters.
  void ExpectTheBarLaidOut() {
    const engine::Vec2 screen = backend->ScreenSize();
    const engine::Rect band = RectOf("Top Bar");
    EXPECT_NEAR(band.x, 0, 1);
    EXPECT_NEAR(band.y, 0, 1);
    EXPECT_NEAR(band.w, screen.x, 1);
    std::vector<std::pair<std::string, engine::Rect>> parts;
    for (const char* name : {"LifeBar", "LifeBar Icon", "Stars", "Stars Icon", "Coins", "Coins Icon", "Settings Button"})
      parts.emplace_back(name, RectOf(name));
    for (std::size_t k = 0; k < parts.size(); ++k) {
      SCOPED_TRACE(parts[k].first + " " + Describe(parts[k].second));
      EXPECT_TRUE(Inside(parts[k].second, band)) << "off the band " << Describe(band);
      // Each pill is clear of the others and of their icons; its own icon overlaps its end.
      for (std::size_t other = 0; other < k; ++other)
        if (parts[other].first.find(parts[k].first.substr(0, 4)) != 0)
          EXPECT_FALSE(Overlap(parts[k].second, parts[other].second)) << "on " << parts[other].first;
    }
    const engine::Rect view = RectOf("Viewport");
    EXPECT_GE(view.y, band.y + band.h - 1) << "the map's view " << Describe(view) << " reaches under the bar";
    EXPECT_NEAR(view.y + view.h, screen.y, 1);
  }
};

TEST_P(MapBar, TheBarFitsTheWindowAndKeepsItsCountersApartAfterATurnToo) {
  OpenMap();
  {
    SCOPED_TRACE("as opened");
    ExpectTheBarLaidOut();
  }
  const engine::Vec2 first = GetParam();
  backend->SetScreenSize({first.y, first.x});
  RunFor(0.5);
  SCOPED_TRACE("turned");
  ExpectTheBarLaidOut();
  // The current level stays in the view.
  const engine::Rect view = RectOf("Viewport");
  const engine::Rect current = RectOf("Level 1");
  EXPECT_TRUE(Inside(current, view)) << Describe(current) << " out of the view " << Describe(view);
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, MapBar,
                         ::testing::Values(engine::Vec2{360, 640}, engine::Vec2{412, 915}, engine::Vec2{540, 960},
                                           engine::Vec2{1080, 2400}, engine::Vec2{960, 540}, engine::Vec2{2400, 1080}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

class MapBarCounters : public GameFixture {
 protected:
  void OpenMap() {
    engine->LoadScreen(kMapScreen);
    RunFor(1);
    ASSERT_NE(MapScene::Instance.Get(), nullptr);
  }
  [[nodiscard]] bool Shown(const std::string& name) const { return engine->Find(name) != nullptr; }
  [[nodiscard]] std::string TextOf(const std::string& name) const {
    engine::GameObject* object = engine->Find(name);
    return object ? object->GetComponent<engine::Text>()->text : "(not shown)";
  }
};

// The lives are told once: full, the pill says "5/5" and the heart holds no second 5; with a
// life on its way the heart holds the count and the pill the time to the next one.
TEST_F(MapBarCounters, TheLivesAreToldOnce) {
  OpenMap();
  const int full = configure().maxLife;
  EXPECT_EQ(TextOf("Timer Text"), std::to_string(full) + "/" + std::to_string(full));
  EXPECT_FALSE(Shown("Life Text"));
  Lives::Spend(configure());
  RunFor(1);
  ASSERT_TRUE(Shown("Life Text"));
  EXPECT_EQ(TextOf("Life Text"), std::to_string(full - 1));
  EXPECT_NE(TextOf("Timer Text").find(':'), std::string::npos) << TextOf("Timer Text");
}

// The gear on the map opens the sound and music switches, without the play screen's way to the
// map or its replay; the switches work there, and the close button or the back key closes it,
// leaving the player on the map.
TEST_F(MapBarCounters, TheGearOpensTheSettingsWithTheirSwitchesOnly) {
  for (const bool byBack : {false, true}) {
    SCOPED_TRACE(byBack ? "closed by the back key" : "closed by its button");
    OpenMap();
    ASSERT_TRUE(Tap("Settings Button"));
    RunFor(0.5);
    ASSERT_TRUE(IsOpen("SettingsPopupMap(Clone)"));
    EXPECT_FALSE(Shown("Map Button"));
    EXPECT_FALSE(Shown("Replay Button"));
    const int music = engine->prefs().GetInt("music_on", 1);
    ASSERT_TRUE(Tap("MusicButton"));
    EXPECT_EQ(engine->prefs().GetInt("music_on", 1), music == 1 ? 0 : 1);
    ASSERT_TRUE(Tap("MusicButton"));
    EXPECT_EQ(engine->prefs().GetInt("music_on", 1), music);
    if (byBack)
      Back();
    else
      ASSERT_TRUE(Tap("SettingsPopupMap(Clone)", "Close Button"));
    RunFor(1);
    EXPECT_FALSE(IsOpen("SettingsPopupMap(Clone)"));
    EXPECT_EQ(engine->activeScreenName(), kMapScreen);
    EXPECT_FALSE(MapScene::Instance->leaving());
  }
}

}  // namespace
}  // namespace testing_support
