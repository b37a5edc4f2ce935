#include <string>
#include <vector>

#include "board/Board.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/UIElement.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

[[nodiscard]] bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

[[nodiscard]] std::string Describe(const engine::Rect& r) {
  return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h));
}

// The bar in a window of each phone shape: every button whole on the screen, thumb-sized, clear
// of the grid (and the boxes hanging under it), of the header and of each other.
class BoosterBarLayout : public GameFixture, public ::testing::WithParamInterface<engine::Vec2> {
 protected:
  void SetUp() override {
    screenSize = GetParam();
    GameFixture::SetUp();
  }

  [[nodiscard]] engine::Rect RectOf(const std::string& name) const {
    engine::GameObject* object = engine->Find(name);
    const engine::UIElement* element = object ? object->GetComponent<engine::UIElement>() : nullptr;
    EXPECT_NE(element, nullptr) << name << " is not shown";
    return element ? element->ScreenRect() : engine::Rect{};
  }

  // The grid's cells and, below the bottom row, the room its collectible boxes take.
  [[nodiscard]] engine::Rect GridWithBoxes() const {
    const engine::Vec2 first = CellOnScreen(0, 0);
    const engine::Vec2 last = CellOnScreen(board().rows() - 1, board().columns() - 1);
    const float cell = Board::NodeSize() * PixelsPerUnit();
    const float boxes = 0.5f * PixelsPerUnit();
    return {first.x - cell / 2, first.y - cell / 2, last.x - first.x + cell, last.y - first.y + cell + boxes};
  }
};

TEST_P(BoosterBarLayout, EveryButtonFitsBesideTheGridAndTheHeader) {
  OpenShippedLevel(999);
  const engine::Vec2 screen = GetParam();
  const engine::Rect grid = GridWithBoxes();
  const engine::Rect header = RectOf("Header");
  const engine::Rect panel = RectOf("Target Panel");
  const float shortSide = std::min(screen.x, screen.y);
  std::vector<engine::Rect> buttons;
  for (const char* word : {"Single", "Row", "Column", "Rainbow", "Oven"}) {
    SCOPED_TRACE(word);
    const engine::Rect button = RectOf(std::string(word) + " Booster");
    EXPECT_GE(button.x, 0) << Describe(button);
    EXPECT_GE(button.y, 0) << Describe(button);
    EXPECT_LE(button.x + button.w, screen.x) << Describe(button);
    EXPECT_LE(button.y + button.h, screen.y) << Describe(button);
    EXPECT_GE(std::min(button.w, button.h), shortSide * 0.12f) << "too small to hit: " << Describe(button);
    EXPECT_FALSE(Overlap(button, grid)) << Describe(button) << " on the grid " << Describe(grid);
    EXPECT_FALSE(Overlap(button, header)) << Describe(button) << " on the header " << Describe(header);
    EXPECT_FALSE(Overlap(button, panel)) << Describe(button) << " on the target panel " << Describe(panel);
    for (const engine::Rect& other : buttons) EXPECT_FALSE(Overlap(button, other)) << Describe(button);
    buttons.push_back(button);
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, BoosterBarLayout,
                         ::testing::Values(engine::Vec2{540, 960}, engine::Vec2{960, 540}, engine::Vec2{720, 1280},
                                           engine::Vec2{1080, 1920}, engine::Vec2{1920, 1080}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace testing_support
