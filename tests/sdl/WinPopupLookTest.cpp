#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MapScreen.h"
#include "app/PlayScreen.h"
#include "board/Board.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "screens/PlayScreenPort.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "sdl/LookShots.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

[[nodiscard]] std::vector<Rgba8> Pixels(const SdlBackend& backend, const Rect& area) {
  std::vector<Rgba8> pixels;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y)
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x)
      pixels.push_back(backend.PixelAt(x, y));
  return pixels;
}

// The gold burst as each star lands on the win popup: drawn over the popup, around the star, in
// both phone orientations. A burst drawn under the popup or somewhere else changes nothing there.
// The pictures are kept in CRUMBLEWAY_LOOK_DIR when that names a folder, for people to look at.
TEST(WinPopupLook, EachStarBurstsOverThePopupAroundIt) {
  const fs::path folder = testing_support::MakeTempFolder("crumbleway-win-look");
  for (const auto& [width, height] : {std::pair{540, 960}, {960, 540}}) {
    const std::string name = "win-" + std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(name);
    std::unique_ptr<SdlBackend> backend = SdlBackend::OpenOffscreen(width, height);
    ASSERT_TRUE(backend);
    EngineOptions options;
    options.dataFolder = (folder / name).string();
    auto engine = std::make_unique<Engine>(*backend, options);
    engine->SetNetworkReachable(false);
    RegisterScreens();
    ASSERT_TRUE(OpenLevel(999));
    for (int i = 0; i < 240; ++i) engine->Frame(1.0 / 60);
    Board* board = Board::Instance;
    ASSERT_NE(board, nullptr);
    board->star = 3;
    ASSERT_NE(PlayScreenPort::Of(*board)->winPopup->OpenPopup(), nullptr);
    // Just before the first star, then just after it: only the star and its burst come between.
    for (int i = 0; i < 57; ++i) engine->Frame(1.0 / 60);
    GameObject* star = engine->Find("Star 1");
    ASSERT_EQ(star, nullptr) << "the first star shows after a second";
    GameObject* slot = engine->Find("Star Slot 1");
    ASSERT_NE(slot, nullptr);
    const Rect inner = slot->GetComponent<UIElement>()->ScreenRect();
    // The ring around the star, where only the burst can reach.
    const float reach = inner.w * 0.6f;
    const Rect ring{std::floor(inner.x - reach), std::floor(inner.y - reach), std::floor(inner.w + 2 * reach),
                    std::floor(inner.h + 2 * reach)};
    const std::vector<Rgba8> before = Pixels(*backend, ring);
    for (int i = 0; i < 18; ++i) engine->Frame(1.0 / 60);
    ASSERT_NE(engine->Find("Star 1"), nullptr);
    ASSERT_EQ(engine->Find("Star 2"), nullptr);
    const std::vector<Rgba8> after = Pixels(*backend, ring);
    int changedOutside = 0;
    for (int y = 0; y < static_cast<int>(ring.h); ++y)
      for (int x = 0; x < static_cast<int>(ring.w); ++x) {
        const float px = ring.x + static_cast<float>(x), py = ring.y + static_cast<float>(y);
        if (px >= inner.x && px < inner.x + inner.w && py >= inner.y && py < inner.y + inner.h) continue;
        const std::size_t k = static_cast<std::size_t>(y) * static_cast<std::size_t>(ring.w) + static_cast<std::size_t>(x);
        if (k >= before.size()) continue;
        const Rgba8 a = before[k], b = after[k];
        changedOutside += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
      }
    EXPECT_GT(changedOutside, 150) << "pixels the burst changed around the star";
    ASSERT_TRUE(testing_support::SaveLook(*backend, folder, name));
    engine.reset();
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
