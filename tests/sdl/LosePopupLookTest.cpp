#include <gtest/gtest.h>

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

[[nodiscard]] bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
         inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

[[nodiscard]] bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A level that ends because its board can offer no move shows the lose popup without the
// extra-moves button, and a line in its place saying why: inside the panel and clear of every
// button, in both phone orientations. The pictures are kept in CRUMBLEWAY_LOOK_DIR when that
// names a folder, for people to look at.
TEST(LosePopupLook, ABoardWithoutMovesSaysSoWhereTheExtraMovesWere) {
  const fs::path folder = testing_support::MakeTempFolder("crumbleway-lose-look");
  for (const auto& [width, height] : {std::pair{540, 960}, {960, 540}}) {
    const std::string name = "lose-no-moves-" + std::to_string(width) + "x" + std::to_string(height);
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
    board->endedWithoutMoves = true;
    Popup* popup = PlayScreenPort::Of(*board)->losePopup->OpenPopup();
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 60; ++i) engine->Frame(1.0 / 60);

    EXPECT_EQ(engine->Find("Keep Button"), nullptr);
    GameObject* line = engine->Find("No Moves Text");
    ASSERT_NE(line, nullptr);
    const Rect text = line->GetComponent<UIElement>()->ScreenRect();
    EXPECT_TRUE(Inside(text, popup->panel->GetComponent<UIElement>()->ScreenRect()));
    std::vector<AnimatedButton*> buttons;
    popup->gameObject()->GetComponentsInChildren(buttons);
    for (AnimatedButton* button : buttons) {
      if (!button->gameObject()->activeInHierarchy()) continue;
      EXPECT_FALSE(Overlap(text, button->gameObject()->GetComponent<UIElement>()->ScreenRect()))
          << button->gameObject()->name;
    }
    ASSERT_TRUE(testing_support::SaveLook(*backend, folder, name));
    engine.reset();
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
