#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/SpriteCatalogue.h"
#include "app/SpriteSet.h"
#include "screens/SceneFlow.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class SpriteSetSizes : public GameFixture {};

// The pictures are prepared ahead, a slice of time per frame where there are no threads (a
// phone's browser); one that a screen draws larger than it was prepared is rasterised again in
// the frame that first shows it, and that frame stalls. So whatever the map, level 1's popup
// (growing as it opens) and its play screen draw is prepared at least that large, in a tall and
// a wide window. The title's first frame draws before anything is prepared: what it shows is
// kept at the size it was first drawn.
TEST_F(SpriteSetSizes, CoverWhatTheScreensAfterTheTitleDraw) {
  std::string fault;
  const std::optional<SpriteCatalogue> catalogue = LoadSpriteCatalogue(engine->AssetPath(kSpriteCatalogueFile), fault);
  ASSERT_TRUE(catalogue) << fault;
  backend->captureDrawing = true;
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{412, 915}, Case{915, 412}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    backend->SetScreenSize({static_cast<float>(c.width), static_cast<float>(c.height)});
    backend->largestDrawn.clear();
    engine->LoadScreen(kTitleScreen);
    Frame();
    Frame();
    std::unordered_map<std::string, engine::Vec2> held = backend->largestDrawn;
    for (const SpriteNeed& need : SpriteSetAt(*catalogue, c.width, c.height)) {
      engine::Vec2& size = held["sprites/" + need.sprite];
      size = {std::max(size.x, need.width), std::max(size.y, need.height)};
    }
    ASSERT_TRUE(RunFor(1));
    ASSERT_TRUE(Tap("Play Button"));
    ASSERT_TRUE(RunUntilScreen(kMapScreen));
    ASSERT_TRUE(RunFor(1));
    ASSERT_TRUE(Tap("Level 1"));
    ASSERT_TRUE(RunFor(1));
    ASSERT_TRUE(Tap("LevelPopup(Clone)", "Play Button"));
    ASSERT_TRUE(RunUntilScreen(kPlayScreen));
    ASSERT_TRUE(RunFor(2));
    for (const auto& [sprite, drawn] : backend->largestDrawn) {
      const auto prepared = held.find(sprite);
      ASSERT_NE(prepared, held.end()) << sprite << " is drawn but not in the catalogue";
      EXPECT_LE(drawn.x, prepared->second.x + 1) << sprite << " drawn " << drawn.x << " x " << drawn.y
                                                 << ", prepared " << prepared->second.x << " x " << prepared->second.y;
      EXPECT_LE(drawn.y, prepared->second.y + 1) << sprite << " drawn " << drawn.x << " x " << drawn.y
                                                 << ", prepared " << prepared->second.x << " x " << prepared->second.y;
    }
  }
}

}  // namespace
}  // namespace testing_support
