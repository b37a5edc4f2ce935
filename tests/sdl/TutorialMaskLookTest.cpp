#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/MapScreen.h"
#include "app/PlayScreen.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "sdl/LookShots.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// A press and a release of the mouse where the element shows, through SDL's own event queue.
bool Click(Engine& engine, const std::string& name) {
  GameObject* object = engine.Find(name);
  if (!object) return false;
  const Rect rect = object->GetComponent<UIElement>()->ScreenRect();
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(rect.x + rect.w / 2);
    event.button.y = static_cast<int>(rect.y + rect.h / 2);
    SDL_PushEvent(&event);
    engine.Frame(1.0 / 60);
  }
  return true;
}

// The first tutorial's gate dims the whole window but the two cells of the taught swap. Its four
// masks meet at the open cells' edges; where the window's shape puts those edges between pixels, a
// row or column the masks leave uncovered shows as a bright line through the dimmed board.
TEST(TutorialMaskLook, TheMasksDimEveryPixelAroundTheOpenCells) {
  const fs::path folder = testing_support::MakeTempFolder("crumbleway-mask-look");
  // Under the mask's colour at 0.62 opacity even white comes out no brighter than this.
  constexpr int kDimmest = 130;
  for (const auto& [width, height] : {std::pair{540, 1170}, {600, 800}}) {
    const std::string name = "mask-" + std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(name);
    std::unique_ptr<SdlBackend> backend = SdlBackend::OpenOffscreen(width, height);
    ASSERT_TRUE(backend);
    EngineOptions options;
    options.dataFolder = (folder / name).string();
    auto engine = std::make_unique<Engine>(*backend, options);
    engine->SetNetworkReachable(false);
    RegisterScreens();
    ASSERT_TRUE(OpenLevel(1));
    for (int i = 0; i < 240; ++i) engine->Frame(1.0 / 60);
    ASSERT_TRUE(Click(*engine, "Help Next"));
    for (int i = 0; i < 60; ++i) engine->Frame(1.0 / 60);
    GameObject* left = engine->Find("Mask Left");
    GameObject* right = engine->Find("Mask Right");
    ASSERT_TRUE(left && right) << "the gate's side masks are not shown";
    const Rect leftRect = left->GetComponent<UIElement>()->ScreenRect();
    const Rect rightRect = right->GetComponent<UIElement>()->ScreenRect();
    const int holeLeft = static_cast<int>(std::lround(leftRect.x + leftRect.w));
    const int holeRight = static_cast<int>(std::lround(rightRect.x));
    const int holeTop = static_cast<int>(std::lround(leftRect.y));
    const int holeBottom = static_cast<int>(std::lround(leftRect.y + leftRect.h));
    ASSERT_LT(holeLeft, holeRight);
    ASSERT_LT(holeTop, holeBottom);
    // The rows of the open cells and two beyond each of their edges, everywhere but the open
    // cells' columns (the arrow stands over them).
    int bright = 0;
    std::string first;
    for (int y = holeTop - 2; y < holeBottom + 2; ++y)
      for (int x = 0; x < width; ++x) {
        if (x >= holeLeft - 1 && x <= holeRight) continue;
        const Rgba8 c = backend->PixelAt(x, y);
        if (std::max({c.r, c.g, c.b}) <= kDimmest) continue;
        if (bright++ == 0) first = std::to_string(x) + ", " + std::to_string(y);
      }
    EXPECT_EQ(bright, 0) << "pixels left bright around the open cells, the first at " << first;
    ASSERT_TRUE(testing_support::SaveLook(*backend, folder, name));
    engine.reset();
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
