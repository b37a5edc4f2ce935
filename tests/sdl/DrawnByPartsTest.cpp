#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MapScreen.h"
#include "app/PlayScreen.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "engine/backend/sdl/Painter.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// The game draws into `parts`, which draws again only what changed; every frame is also drawn
// whole into `whole`, and the two pictures are compared.
class BothWays : public Backend {
 public:
  BothWays(SdlBackend& parts, SdlBackend& whole) : parts_(parts), whole_(whole) {}

  void PollEvents(std::vector<InputEvent>& out) override { parts_.PollEvents(out); }
  [[nodiscard]] Vec2 ScreenSize() const override { return parts_.ScreenSize(); }
  [[nodiscard]] bool WantsDrawing() const override { return true; }
  [[nodiscard]] bool NeedsRepaint() const override { return parts_.NeedsRepaint(); }
  void Present(const DrawList& list) override {
    parts_.Present(list);
    wholeList_ = list;
    wholeList_.changes = {};
    whole_.Present(wholeList_);
    ++frames;
    byParts += parts_.painter().drewAll() ? 0 : 1;
    if (parts_.Picture() != whole_.Picture() && differing++ == 0) firstDiffering = frames;
  }
  AudioBackend& audio() override { return parts_.audio(); }
  void OpenURL(const std::string&) override {}
  void PreloadSprites(const std::vector<std::string>& paths, int pixelSize) override {
    parts_.PreloadSprites(paths, pixelSize);
    whole_.PreloadSprites(paths, pixelSize);
  }
  void PreloadSprites(const std::vector<SpriteSize>& sprites) override {
    parts_.PreloadSprites(sprites);
    whole_.PreloadSprites(sprites);
  }
  // Pictures prepared on worker threads would arrive at a different frame in each.

  int frames = 0, byParts = 0, differing = 0, firstDiffering = 0;

 private:
  SdlBackend& parts_;
  SdlBackend& whole_;
  DrawList wholeList_;
};

void Mouse(Uint32 type, Vec2 at) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = static_cast<int>(at.x);
    event.motion.y = static_cast<int>(at.y);
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
  }
  SDL_PushEvent(&event);
}

Vec2 CentreOf(GameObject* object) {
  const Rect rect = object->GetComponent<UIElement>()->ScreenRect();
  return {rect.x + rect.w / 2, rect.y + rect.h / 2};
}

void Frames(Engine& engine, int count) {
  for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60);
}

// A press at `from`, a drag over a few frames and a release at `to`, as a finger makes them.
void Drag(Engine& engine, Vec2 from, Vec2 to) {
  Mouse(SDL_MOUSEBUTTONDOWN, from);
  Frames(engine, 1);
  for (int step = 1; step <= 6; ++step) {
    Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(step) / 6));
    Frames(engine, 1);
  }
  Mouse(SDL_MOUSEBUTTONUP, to);
  Frames(engine, 1);
}

// Each screen played for a while with real gestures: whatever moves on it, drawn by parts, must
// leave the very picture a whole drawing makes, and most frames must be drawn by parts.
TEST(DrawnByParts, EveryFrameComesOutAsDrawnWhole) {
  struct Case {
    const char* what;
    std::function<void(Engine&)> play;
    int least;  // frames drawn by parts at least
  };
  const std::vector<Case> cases{
      {"the title's pieces bob over the art and its words",
       [](Engine& engine) {
         RegisterScreens();
         engine.LoadScreen(kTitleScreen);
         Frames(engine, 60);
       },
       40},
      {"the map's marker bobs, then the map is dragged and settles",
       [](Engine& engine) {
         RegisterScreens();
         engine.LoadScreen(kMapScreen);
         Frames(engine, 45);
         const Vec2 size = engine.backend().ScreenSize();
         Drag(engine, {size.x / 2, size.y * 0.7f}, {size.x / 2, size.y * 0.4f});
         Frames(engine, 75);
       },
       60},
      {"the tutorial's arrow dips over its mask, then the taught swap is made and the board clears",
       [](Engine& engine) {
         RegisterScreens();
         ASSERT_TRUE(OpenLevel(1));
         Frames(engine, 150);
         GameObject* next = engine.Find("Help Next");
         ASSERT_NE(next, nullptr);
         Mouse(SDL_MOUSEBUTTONDOWN, CentreOf(next));
         Frames(engine, 1);
         Mouse(SDL_MOUSEBUTTONUP, CentreOf(next));
         Frames(engine, 60);
         GameObject* left = engine.Find("Mask Left");
         GameObject* right = engine.Find("Mask Right");
         ASSERT_TRUE(left && right) << "no gate";
         const Rect l = left->GetComponent<UIElement>()->ScreenRect();
         const Rect r = right->GetComponent<UIElement>()->ScreenRect();
         // The gate opens two cells, one above the other: the upper one is dragged down.
         const float x = (l.x + l.w + r.x) / 2;
         Drag(engine, {x, l.y + l.h / 4}, {x, l.y + l.h * 3 / 4});
         Frames(engine, 150);
       },
       100},
      {"a hint shakes a piece on an idle board",
       [](Engine& engine) {
         RegisterScreens();
         ASSERT_TRUE(OpenLevel(999));
         Frames(engine, 480);
       },
       40},
  };
  const fs::path folder = testing_support::MakeTempFolder("crumbleway-parts");
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<SdlBackend> parts = SdlBackend::OpenOffscreen(360, 640);
    std::unique_ptr<SdlBackend> whole = SdlBackend::OpenOffscreen(360, 640);
    ASSERT_TRUE(parts && whole);
    BothWays both(*parts, *whole);
    EngineOptions options;
    options.dataFolder = (folder / std::to_string(run++)).string();
    auto engine = std::make_unique<Engine>(both, options);
    engine->SetNetworkReachable(false);
    c.play(*engine);
    EXPECT_EQ(both.differing, 0) << "of " << both.frames << " frames, the first at frame " << both.firstDiffering;
    EXPECT_GE(both.byParts, c.least) << "of " << both.frames << " frames drawn";
    engine.reset();
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
