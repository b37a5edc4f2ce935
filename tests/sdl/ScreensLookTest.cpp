#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/PlayScreen.h"
#include "engine/GameObject.h"
#include "engine/UIElement.h"
#include "screens/SceneFlow.h"
#include "sdl/LookDriver.h"
#include "support/EngineFixture.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using engine::Rect;
using engine::Rgba8;

[[nodiscard]] Rect RectOf(const engine::Engine& engine, const std::string& name) {
  engine::GameObject* object = engine.Find(name);
  return object ? object->GetComponent<engine::UIElement>()->ScreenRect() : Rect{};
}

// The map's top bar drawn in phone shapes: between its counters the band's chocolate shows, not
// the map scrolling under it. The pictures are kept in CRUMBLEWAY_LOOK_DIR when that names a
// folder, for people to look at.
TEST(ScreensLook, TheMapsTopBarIsABandAcrossTheWindow) {
  const fs::path folder = MakeTempFolder("crumbleway-screens-look");
  for (const auto& [width, height] : {std::pair{540, 960}, {412, 915}, {960, 540}}) {
    const std::string name = "map-bar-" + std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(name);
    LookDriver look(width, height, folder / name);
    ASSERT_TRUE(look.ok());
    look.engine->LoadScreen(kMapScreen);
    look.Run(1);
    const Rect band = RectOf(*look.engine, "Top Bar");
    ASSERT_GT(band.h, 0);
    // Just right of each pill, in the gap before the next part, and the bar's ends.
    std::vector<float> gaps{2, static_cast<float>(width) - 3};
    for (const char* pill : {"LifeBar", "Stars", "Coins"}) {
      const Rect r = RectOf(*look.engine, pill);
      gaps.push_back(r.x + r.w + 3);
    }
    const int y = static_cast<int>(band.y + band.h * 0.3f);
    for (const float x : gaps) {
      const Rgba8 pixel = look.backend->PixelAt(static_cast<int>(x), y);
      EXPECT_TRUE(pixel.r < 150 && pixel.g < 100 && pixel.b < 80 && pixel.r > pixel.b)
          << "at " << x << ", " << y << ": " << int(pixel.r) << " " << int(pixel.g) << " " << int(pixel.b);
    }
    ASSERT_TRUE(look.Save(folder, name));
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// A turn of the phone on the title and in a level: the next frame is the turned window's, drawn to
// every edge, in the new layout (the title's play button on the right, the level's booster bar on
// the left of the grid).
TEST(ScreensLook, AfterATurnTheScreenIsDrawnAgainForTheTurnedWindow) {
  const fs::path folder = MakeTempFolder("crumbleway-turn-look");
  struct Case {
    const char* name;
    bool level;
  };
  for (const Case c : {Case{"title", false}, Case{"level", true}}) {
    SCOPED_TRACE(c.name);
    LookDriver look(540, 960, folder / c.name);
    ASSERT_TRUE(look.ok());
    if (c.level)
      ASSERT_TRUE(OpenLevel(999));
    else
      look.engine->LoadScreen(kTitleScreen);
    look.Run(2);
    ASSERT_TRUE(look.Resize(960, 540));
    look.Run(0.5);
    const Rgba8 clear = c.level ? Rgba8{0xf6, 0xe2, 0xcf, 255} : Rgba8{0xf6, 0xd7, 0xa7, 255};
    for (const auto& [x, y] : {std::pair{0, 0}, {959, 0}, {0, 539}, {959, 539}}) {
      const Rgba8 pixel = look.backend->PixelAt(x, y);
      EXPECT_FALSE(pixel.r == clear.r && pixel.g == clear.g && pixel.b == clear.b) << "corner " << x << ", " << y;
      EXPECT_EQ(pixel.a, 255) << "corner " << x << ", " << y;
    }
    const Rect moved = RectOf(*look.engine, c.level ? "Booster Bar" : "Play Button");
    const float middle = moved.x + moved.w / 2;
    if (c.level)
      EXPECT_LT(middle, 480) << "the booster bar stands left of the grid";
    else
      EXPECT_GT(middle, 480) << "the play button stands right of the art";
    ASSERT_TRUE(look.Save(folder, std::string(c.name) + "-turned-960x540"));
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace testing_support
