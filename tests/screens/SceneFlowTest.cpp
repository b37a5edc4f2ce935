// Moving between screens: the title's layout in both window shapes, the fade transition, and the
// layout helpers that fit sprites to the window.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "content/Configure.h"
#include "screens/LoadingOverlay.h"
#include "screens/SceneFlow.h"
#include "screens/SplashScene.h"
#include "support/EngineFixture.h"
#include "support/GameFixture.h"

namespace {

using testing_support::EngineFixture;
using testing_support::GameFixture;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const engine::Rect& inner, engine::Vec2 window) {
  return inner.x >= 0 && inner.y >= 0 && inner.x + inner.w <= window.x && inner.y + inner.h <= window.y;
}

class SceneFlowTest : public GameFixture {
 protected:
  // The app started again in a window of this size, on the title.
  void OpenTitleIn(engine::Vec2 window) {
    screenSize = window;
    Relaunch();
    engine->LoadScreen(kTitleScreen);
    Frames(2);
  }
  [[nodiscard]] engine::Rect ScreenRectOf(const std::string& name) const {
    engine::GameObject* object = engine->Find(name);
    EXPECT_NE(object, nullptr) << name;
    auto* element = object ? object->GetComponent<engine::UIElement>() : nullptr;
    return element ? element->ScreenRect() : engine::Rect{};
  }
  // The cookie's picture where it stands now, in screen pixels.
  [[nodiscard]] engine::Rect CookieRect(engine::GameObject* cookie) const {
    auto* sprite = cookie->GetComponent<engine::SpriteRenderer>();
    const engine::Vec2 centre = HeadlessPlayer::WorldToScreen(cookie->position());
    const float w = sprite->size.x * PixelsPerUnit();
    const float h = sprite->size.y * PixelsPerUnit();
    return {centre.x - w / 2, centre.y - h / 2, w, h};
  }

  [[nodiscard]] int Count(const std::string& name) const {
    int count = 0;
    auto walk = [&](auto& self, const engine::GameObject& object) -> void {
      if (object.name == name) ++count;
      for (int i = 0; i < object.childCount(); ++i) self(self, *object.GetChild(i));
    };
    for (const auto& root : engine->activeScene().roots()) walk(walk, *root);
    for (const auto& root : engine->survivors().roots()) walk(walk, *root);
    return count;
  }
};

// The name stays whole in the window and no bobbing cookie ever reaches the play button, tall or
// wide.
TEST_F(SceneFlowTest, TitleLaysOutInBothWindowShapes) {
  for (engine::Vec2 window : {engine::Vec2{540, 960}, engine::Vec2{960, 540}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(window.x)) + "x" + std::to_string(static_cast<int>(window.y)));
    OpenTitleIn(window);
    EXPECT_TRUE(Inside(ScreenRectOf("Title"), window));
    EXPECT_TRUE(Inside(ScreenRectOf("Title Art"), window));
    EXPECT_TRUE(Inside(ScreenRectOf("Play Button"), window));
    const engine::Rect button = ScreenRectOf("Play Button");
    const engine::Rect tagline = ScreenRectOf("Tagline");
    EXPECT_FALSE(Overlap(button, tagline));
    engine::GameObject* row = engine->Find("Cookies");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->childCount(), 6);
    // Over a whole bob, one after another.
    for (int frame = 0; frame < 96; ++frame) {
      for (int i = 0; i < row->childCount(); ++i) {
        const engine::Rect cookie = CookieRect(row->GetChild(i));
        ASSERT_TRUE(Inside(cookie, window)) << row->GetChild(i)->name << " at frame " << frame;
        ASSERT_FALSE(Overlap(cookie, button)) << row->GetChild(i)->name << " at frame " << frame;
        ASSERT_FALSE(Overlap(cookie, tagline)) << row->GetChild(i)->name << " at frame " << frame;
      }
      Frame();
    }
  }
}

// A phone turned on the title: the whole title lays itself out again, the bobbing cookies with
// it, still in their row under the tagline and clear of the button, in each new shape in turn.
TEST_F(SceneFlowTest, TheTitleAndItsCookiesLayOutAgainAfterEachTurn) {
  OpenTitleIn({540, 960});
  Frames(64);
  for (engine::Vec2 window : {engine::Vec2{960, 540}, engine::Vec2{360, 640}, engine::Vec2{2400, 1080},
                              engine::Vec2{1080, 2400}, engine::Vec2{412, 915}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(window.x)) + "x" + std::to_string(static_cast<int>(window.y)));
    backend->SetScreenSize(window);
    Frames(2);
    EXPECT_TRUE(Inside(ScreenRectOf("Title"), window));
    EXPECT_TRUE(Inside(ScreenRectOf("Play Button"), window));
    const engine::Rect button = ScreenRectOf("Play Button");
    const engine::Rect tagline = ScreenRectOf("Tagline");
    engine::GameObject* row = engine->Find("Cookies");
    ASSERT_NE(row, nullptr);
    for (int frame = 0; frame < 96; ++frame) {
      for (int i = 0; i < row->childCount(); ++i) {
        const engine::Rect cookie = CookieRect(row->GetChild(i));
        const float middle = cookie.x + cookie.w / 2;
        ASSERT_TRUE(Inside(cookie, window)) << row->GetChild(i)->name << " at frame " << frame;
        ASSERT_FALSE(Overlap(cookie, button)) << row->GetChild(i)->name << " at frame " << frame;
        ASSERT_FALSE(Overlap(cookie, tagline)) << row->GetChild(i)->name << " at frame " << frame;
        ASSERT_TRUE(middle > tagline.x && middle < tagline.x + tagline.w)
            << row->GetChild(i)->name << " is not under the tagline at frame " << frame;
        ASSERT_TRUE(cookie.y > tagline.y && cookie.y < button.y) << row->GetChild(i)->name << " at frame " << frame;
      }
      Frame();
    }
  }
}

// The loading overlay's jar and bar stay whole and readable, tall or wide.
TEST_F(SceneFlowTest, TheLoadingJarAndBarStayWholeAndLargeInBothWindowShapes) {
  for (engine::Vec2 window : {engine::Vec2{540, 960}, engine::Vec2{960, 540}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(window.x)) + "x" + std::to_string(static_cast<int>(window.y)));
    OpenTitleIn(window);
    ASSERT_TRUE(QuickTap("Play Button"));
    Frames(12);
    ASSERT_NE(engine->Find("Loading Bar"), nullptr);
    const engine::Rect bar = ScreenRectOf("Loading Bar");
    EXPECT_TRUE(Inside(bar, window));
    EXPECT_FALSE(Overlap(bar, ScreenRectOf("Loading Caption")));
    // The jar's lid is the top of the band the overlay keeps in sight.
    const engine::Rect art = ScreenRectOf("Loading Art");
    const float lidTop = art.y + art.h * (330.0f / 1280.0f);
    EXPECT_GE(lidTop, 0.0f);
    EXPECT_GT(bar.w, window.x * 0.25f) << "large enough to read";
  }
}

// One fade at a time, owning its canvas through the load; on unscaled time, so a paused game
// still gets there; the back key cannot leave the screen while it runs.
TEST_F(SceneFlowTest, FadeRunsAloneOnUnscaledTimeAndHoldsTheBackKey) {
  engine->LoadScreen(kTitleScreen);
  Frame();
  engine->SetTimeScale(0);
  ASSERT_TRUE(Transition::LoadLevel(kMapScreen, 1.0f, engine::Color::Hex("#000000")));
  EXPECT_FALSE(Transition::LoadLevel(kPlayScreen, 1.0f, engine::Color::Hex("#ffffff")));
  EXPECT_EQ(Count("TransitionCanvas"), 1);

  Frames(16);  // a quarter of a second
  auto* overlay = engine->Find("Background Layer")->GetComponent<engine::Image>();
  EXPECT_NEAR(overlay->color.a, 0.5f, 0.1f);
  EXPECT_EQ(overlay->color.r, 0.0f);

  Back();  // on the title it would ask whether to quit
  EXPECT_EQ(engine->Find("Exit Menu"), nullptr);
  EXPECT_TRUE(SceneChangeRunning());

  Frames(24);
  EXPECT_EQ(engine->activeScreenName(), kMapScreen);
  EXPECT_EQ(Count("TransitionCanvas"), 1) << "the canvas outlives the load";
  EXPECT_GT(overlay->color.a, 0.5f);
  Back();  // on the map it would go back to the title
  Frames(40);
  EXPECT_EQ(engine->activeScreenName(), kMapScreen);
  EXPECT_EQ(Count("TransitionCanvas"), 0);
  EXPECT_FALSE(SceneChangeRunning());

  // Once it is over, the back key and the next fade work again.
  EXPECT_TRUE(Transition::LoadLevel(kTitleScreen, 0.5f, engine::Color::Hex("#000000")));
  Frames(40);
  EXPECT_EQ(engine->activeScreenName(), kTitleScreen);
  Back();
  EXPECT_NE(engine->Find("Exit Menu"), nullptr);
}

// The overlay fills its bar over `duration` after `delayStart`, waits `delay`, then lets the
// map in: 1.5 s after it shows for these times, whether a tap showed it or it came up in a
// paused game. Meanwhile the back key cannot start a second change.
TEST_F(SceneFlowTest, LoadingOverlayLetsItsScreenInOnceFilledAndWaitedEvenInAPausedGame) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "shown in a paused game" : "shown by touch to start");
    Relaunch();
    engine->LoadScreen(kTitleScreen);
    Frame();
    SplashScene* splash = engine->Find("Canvas")->GetComponent<SplashScene>();
    ASSERT_NE(splash, nullptr);
    engine::GameObject* loading = splash->loading.Get();
    ASSERT_NE(loading, nullptr);
    auto* overlay = loading->GetComponent<LoadingOverlay>();
    overlay->delayStart = 0;
    overlay->duration = 1;
    overlay->delay = 0.5f;
    if (paused) {
      engine->SetTimeScale(0);
      loading->SetActive(true);
    } else {
      ASSERT_TRUE(QuickTap("Play Button"));
      ASSERT_TRUE(player->RunUntil([&] { return loading->activeSelf(); }, 1));
    }
    const double shown = engine->unscaledTime();
    EXPECT_EQ(engine->timeScale(), 1.0f);
    // It fades in over the screen it leaves rather than cutting to it.
    auto* ground = loading->FindChild("Loading Backdrop")->GetComponent<engine::Image>();
    EXPECT_LT(ground->color.a, 0.5f);

    RunFor(0.5);
    EXPECT_EQ(ground->color.a, 1.0f);
    EXPECT_NEAR(overlay->image->fillAmount, 0.5f, 0.02f);
    Back();
    EXPECT_EQ(engine->Find("Exit Menu"), nullptr);
    RunFor(0.9);
    ASSERT_EQ(engine->activeScreenName(), kTitleScreen) << "held through the wait after the fill";
    EXPECT_EQ(overlay->image->fillAmount, 1.0f);

    ASSERT_TRUE(RunUntilScreen(kMapScreen));
    EXPECT_NEAR(engine->unscaledTime() - shown, 1.5, 0.01);
    EXPECT_FALSE(SceneChangeRunning());
  }
}

// Back asks once; Stay puts the prompt away, Quit leaves. While it is up the title below takes
// no tap.
TEST_F(SceneFlowTest, BackOnTheTitleAsksOnceBeforeQuitting) {
  engine->LoadScreen(kTitleScreen);
  Frame();
  Back();
  ASSERT_NE(engine->Find("Exit Menu"), nullptr);
  Back();
  EXPECT_EQ(Count("Exit Menu"), 1);
  EXPECT_NE(engine->Find("Exit Menu"), nullptr) << "a second back leaves the prompt up";
  ASSERT_TRUE(Tap("Play Button"));
  RunFor(2);
  EXPECT_EQ(engine->activeScreenName(), kTitleScreen);
  EXPECT_FALSE(engine->quitRequested());

  ASSERT_TRUE(Tap("Stay Button"));
  EXPECT_EQ(engine->Find("Exit Menu"), nullptr);
  Back();
  ASSERT_TRUE(Tap("Quit Button"));
  EXPECT_TRUE(engine->quitRequested());
}

// The store page opens through the platform, which the headless game only records.
TEST_F(SceneFlowTest, RateOpensTheStorePage) {
  engine->LoadScreen(kTitleScreen);
  Frame();
  auto* overlay = engine->Find("Canvas")->GetComponent<SplashScene>()->loading->GetComponent<LoadingOverlay>();
  overlay->RateClick();
  EXPECT_EQ(backend->openedUrls, std::vector<std::string>{configure().storeUrl});
  EXPECT_EQ(configure().storeUrl.rfind("https://", 0), 0u);
}

class LayoutHelpersTest : public EngineFixture {};

TEST_F(LayoutHelpersTest, MultiResolutionNarrowsOnTallWindowsAndNeverTurnsTheScaleOver) {
  struct Case {
    engine::Vec2 window;
    float scaleX, scaleY, cameraSize;
  };
  const std::vector<Case> cases = {
      {{720, 1280}, 1, 1, 8},                     // the design shape: unchanged
      {{540, 1080}, 0.8888889f, 1.1111111f, 9},   // taller: narrower and taller
      {{960, 540}, 1, 1, 8},                      // wide: kept as designed, not turned negative
      {{2560, 600}, 1, 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.window.x)) + "x" + std::to_string(static_cast<int>(c.window.y)));
    screenSize = c.window;
    Restart();
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* sprite = engine::GameObject::Create("Backdrop");
    auto* multi = sprite->AddComponent<MultiResolution>();
    multi->cam = camera;
    Frame();
    EXPECT_NEAR(sprite->localScale.x, c.scaleX, 1e-4);
    EXPECT_NEAR(sprite->localScale.y, c.scaleY, 1e-4);
    EXPECT_GT(sprite->localScale.y, 0);
    EXPECT_EQ(camera->orthographicSize, c.cameraSize);
  }
}

TEST_F(LayoutHelpersTest, ScaleToScreenSizeCoversTheViewAndRotateScriptTurns) {
  screenSize = {960, 540};
  Restart();
  auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;
  auto* backdrop = engine::GameObject::Create("Backdrop");
  auto* sprite = backdrop->AddComponent<engine::SpriteRenderer>();
  sprite->size = {4, 2};
  backdrop->localScale = {3, 3, 3};
  backdrop->AddComponent<ScaleToScreenSize>();
  auto* spinner = engine::GameObject::Create("Spinner");
  spinner->AddComponent<RotateScript>()->speed = 90;
  Frame(0.5);
  // 10 units high, 10 / 540 x 960 wide.
  EXPECT_NEAR(backdrop->localScale.x * sprite->size.x, 10.0f * 960 / 540, 1e-4);
  EXPECT_NEAR(backdrop->localScale.y * sprite->size.y, 10.0f, 1e-4);
  Frame(0.5);
  EXPECT_NEAR(spinner->localEulerAngles.z, 90.0f, 1e-3);
}

}  // namespace
