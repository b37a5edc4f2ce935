#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/EconomyViews.h"
#include "app/PlayScreen.h"
#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "progress/Lives.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "sdl/LookShots.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

[[nodiscard]] bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
         inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

// The shop, a booster purchase, the lives popup and the stock list are drawn in both phone
// orientations: each panel fits the window whole, and so does every button on it (the close button
// sits over the panel's corner). The pictures are kept
// in CRUMBLEWAY_LOOK_DIR when that names a folder, for people to look at.
TEST(EconomyPopupsLook, EveryPanelAndItsButtonsFitTheWindowInBothOrientations) {
  const fs::path folder = testing_support::MakeTempFolder("crumbleway-economy-look");
  const char* popups[] = {kShopPopupPlay, "Prefabs/PlayScene/Popups/RowBoosterPopup", kLifePopupTemplate,
                          kPackagePopupTemplate, "Prefabs/MapScene/BeginBooster2Popup"};
  for (const auto& [width, height] : {std::pair{540, 960}, {960, 540}}) {
    for (const char* path : popups) {
      const std::string name = fs::path(path).filename().string() + "-" + std::to_string(width) + "x" +
                               std::to_string(height);
      SCOPED_TRACE(name);
      std::unique_ptr<SdlBackend> backend = SdlBackend::OpenOffscreen(width, height);
      ASSERT_TRUE(backend);
      EngineOptions options;
      options.dataFolder = (folder / name).string();
      auto engine = std::make_unique<Engine>(*backend, options);
      ASSERT_TRUE(EnsureAppObjects());
      // Two lives short, so the lives popup shows its refill and the bar its countdown.
      Lives::Spend(*Configure::instance);
      Lives::Spend(*Configure::instance);
      RegisterEconomyPopups();
      engine->RegisterScreen("Look", [] {
        GameObject::Create("Main Camera")->AddComponent<Camera>()->background = Color::Hex("#f6e2cf");
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        BuildLifeBar(canvas, {0, 1}, {150, -70});
        BuildCoinBar(canvas, {1, 1}, {-150, -70});
      });
      engine->LoadScreen("Look");
      engine->Frame(0);
      auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
      opener->popupPrefab = path;
      Popup* popup = opener->OpenPopup();
      ASSERT_NE(popup, nullptr);
      for (int i = 0; i < 60; ++i) engine->Frame(1.0 / 60);

      const Rect window{0, 0, static_cast<float>(width), static_cast<float>(height)};
      const Rect panel = popup->panel->GetComponent<UIElement>()->ScreenRect();
      EXPECT_TRUE(Inside(panel, window)) << "panel " << panel.x << ", " << panel.y << ", " << panel.w << " x " << panel.h;
      std::vector<AnimatedButton*> buttons;
      popup->gameObject()->GetComponentsInChildren(buttons);
      EXPECT_GE(buttons.size(), 1u);
      for (AnimatedButton* button : buttons) {
        const Rect rect = button->gameObject()->GetComponent<UIElement>()->ScreenRect();
        EXPECT_TRUE(Inside(rect, window)) << button->gameObject()->name;
      }
      ASSERT_TRUE(testing_support::SaveLook(*backend, folder, name));
      engine.reset();
    }
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
