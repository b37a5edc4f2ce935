/*
 * Shows each kind of ad in a real engine on an offscreen window and checks where its parts end up
 * on screen. Every pairing of orientation and kind gets its own backend, engine and data folder,
 * so no ad state carries over. The app objects come first, then the ad settings, then the screen;
 * frames are run by hand to let loading and showing finish before anything is measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdService.h"
#include "ads/BannerAd.h"
#include "app/PlayScreen.h"
#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "sdl/LookShots.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

[[nodiscard]] bool Inside(const Rect& inner, const Rect& outer) {
  // Half a pixel of slack on each side absorbs rounding in the layout.
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
         inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

[[nodiscard]] Rect RectOf(const char* name) {
  // A missing object gives a rect at -1, -1, which is beyond the half pixel of slack, so Inside
  // the window fails instead of the test crashing.
  GameObject* object = Engine::Get().Find(name);
  return object ? object->GetComponent<UIElement>()->ScreenRect() : Rect{-1, -1, 0, 0};
}

// The interstitial, the rewarded video and the banner in both phone orientations: the close
// button and the art lie inside the window, the banner runs along its bottom edge. The pictures
// are kept in CRUMBLEWAY_LOOK_DIR when that names a folder, for people to look at.
TEST(AdsLook, EveryAdFitsTheWindowInBothOrientations) {
  const fs::path folder = testing_support::MakeTempFolder("crumbleway-ads-look");
  for (const auto& [width, height] : {std::pair{540, 960}, {960, 540}}) {
    for (const std::string kind : {"interstitial", "rewarded", "banner"}) {
      const std::string name = "ad-" + kind + "-" + std::to_string(width) + "x" + std::to_string(height);
      SCOPED_TRACE(name);
      std::unique_ptr<SdlBackend> backend = SdlBackend::OpenOffscreen(width, height);
      ASSERT_TRUE(backend);
      EngineOptions options;
      options.dataFolder = (folder / name).string();
      auto engine = std::make_unique<Engine>(*backend, options);
      ASSERT_TRUE(EnsureAppObjects());
      // Loading takes 0.1 s and always finds an ad, so the 30 frames below, half a second, are
      // enough for one to be ready.
      Configure::instance->adLoadSeconds = 0.1f;
      Configure::instance->adFillRate = 1;
      // The builder runs later, from LoadScreen, so it takes its own copy of kind.
      engine->RegisterScreen("Look", [kind] {
        GameObject::Create("Main Camera")->AddComponent<Camera>()->background = Color::Hex("#f6e2cf");
        GameObject::Create("Canvas")->AddComponent<Canvas>();
        if (kind == "banner") GameObject::Create("Banner")->AddComponent<BannerAd>();
      });
      engine->LoadScreen("Look");
      for (int i = 0; i < 30; ++i) engine->Frame(1.0 / 60);
      AdService& ads = *AdService::Instance;
      if (kind == "interstitial") {
        ASSERT_EQ(ads.interstitialState(), AdState::READY);
        ads.ShowInterstitial();
        for (int i = 0; i < 75; ++i) engine->Frame(1.0 / 60);
      } else if (kind == "rewarded") {
        ASSERT_TRUE(ads.RewardedLoaded());
        ads.ShowRewardedAd();
        for (int i = 0; i < 30; ++i) engine->Frame(1.0 / 60);
      }
      const Rect window{0, 0, static_cast<float>(width), static_cast<float>(height)};
      if (kind == "banner") {
        const Rect strip = RectOf("Banner Strip");
        EXPECT_TRUE(Inside(strip, window));
        EXPECT_NEAR(strip.w, window.w, 1);
        // Screen y grows downwards, so y + h is the strip's lower edge. The height check after it
        // catches a strip that is there but collapsed.
        EXPECT_NEAR(strip.y + strip.h, window.h, 1);
        EXPECT_GT(strip.h, 20);
      } else {
        ASSERT_TRUE(engine->Find(kind == "rewarded" ? "Rewarded Ad" : "Interstitial Ad"));
        EXPECT_TRUE(Inside(RectOf("Close Ad Button"), window));
        EXPECT_TRUE(Inside(RectOf("Ad Art"), window));
        // Thumb-sized however the phone is held.
        const Rect close = RectOf("Close Ad Button");
        // The shorter side is 540 in both orientations, so the button must measure at least 54 px
        // each way.
        EXPECT_GE(std::min(close.w, close.h), 0.1f * static_cast<float>(std::min(width, height)));
      }
      ASSERT_TRUE(testing_support::SaveLook(*backend, folder, name));
      engine.reset();
    }
  }
  // With an error code remove_all does not throw for file system errors, so a failed clean-up does
  // not fail the test.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
