/*
 * Lays the play screen out in five window sizes, portrait and landscape, and checks by screen
 * rectangles that the booster buttons, grid, header, target panel, settings button, popups and
 * tutorial panels keep clear of each other and of the banner. The fixture takes the window size
 * from the test parameter, then each test opens a shipped level and reads rectangles back by
 * object name. Screen coordinates grow rightwards and downwards, so a foot is y + h. Rectangles
 * are snapshots: they are read after the level has opened, and read anew after each relaunch.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "board/Board.h"
#include "content/Configure.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/UIElement.h"
#include "screens/PlayScreenPort.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with a.x 0,
// a.w 10 and b.x 10, the test 10 < 10 fails.
[[nodiscard]] bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The casts drop fractions, so a rectangle that misses a limit by less than a pixel can print as
// if it met it.
[[nodiscard]] std::string Describe(const engine::Rect& r) {
  return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h));
}

// The bar in a window of each phone shape: every button whole on the screen, thumb-sized, clear
// of the grid (and the boxes hanging under it), of the header and of each other.
class BoosterBarLayout : public GameFixture, public ::testing::WithParamInterface<engine::Vec2> {
 protected:
  // The size must be in place before the base SetUp runs, so that the game starts in the window
  // under test.
  void SetUp() override {
    screenSize = GetParam();
    GameFixture::SetUp();
  }

  // A missing object or element records a failure and yields an empty rectangle, so the caller
  // runs on. ASSERT_NE cannot be used here, since it returns without a value.
  [[nodiscard]] engine::Rect RectOf(const std::string& name) const {
    engine::GameObject* object = engine->Find(name);
    const engine::UIElement* element = object ? object->GetComponent<engine::UIElement>() : nullptr;
    EXPECT_NE(element, nullptr) << name << " is not shown";
    return element ? element->ScreenRect() : engine::Rect{};
  }

  // The grid's cells and, below the bottom row, the room its collectible boxes take.
  [[nodiscard]] engine::Rect GridWithBoxes() const {
    // These are cell centres, so the span between them is one cell short of the grid: three
    // columns of 50 pixels have centres 100 apart, and adding one cell gives 150.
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
  // The thumb size is measured against the short side, so 540x960 and 960x540 ask for the same
  // 64.8 pixels.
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
    // Checking only the buttons already gathered tests each pair once and never a button against
    // itself.
    for (const engine::Rect& other : buttons) EXPECT_FALSE(Overlap(button, other)) << Describe(button);
    buttons.push_back(button);
  }
}

TEST_P(BoosterBarLayout, ABannerAtTheFootCoversNothingAndOfflineTheRoomIsGivenBack) {
  // This local hides the fixture's screen(), which is why the popup below is reached through
  // GameFixture::screen().
  const engine::Vec2 screen = GetParam();
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    Relaunch();
    engine->SetNetworkReachable(online);
    // The fill rate is the same in both passes, so the network alone decides whether a strip is
    // expected.
    configure().adFillRate = 1;
    OpenShippedLevel(999);
    RunFor(1);
    engine::GameObject* strip = engine->Find("Banner Strip");
    // This has to stop the test on a mismatch, because the strip is dereferenced next when online.
    ASSERT_EQ(strip != nullptr, online);
    // Offline the foot is the window's own: the settings button sits in its corner.
    const engine::Rect banner = online ? strip->GetComponent<engine::UIElement>()->ScreenRect()
                                       : engine::Rect{0, screen.y, screen.x, 0};
    if (online) {
      EXPECT_GE(banner.h, screen.y * 0.05f) << Describe(banner);
    }
    EXPECT_NEAR(banner.y + banner.h, screen.y, 1) << Describe(banner);

    // The order matters: each entry is compared only with those before it, so the grid, being
    // first, has nothing to check.
    std::vector<std::pair<std::string, engine::Rect>> shown = {
        {"grid", GridWithBoxes()},           {"header", RectOf("Header")},
        {"target panel", RectOf("Target Panel")}, {"settings", RectOf("Settings Button")},
        {"bar", RectOf("Booster Bar")}};
    for (const char* word : {"Single", "Row", "Column", "Rainbow", "Oven"})
      shown.emplace_back(word, RectOf(std::string(word) + " Booster"));
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const auto& [name, rect] = shown[k];
      SCOPED_TRACE(name + " " + Describe(rect));
      // One pixel of slack on each side absorbs rounding in the layout.
      EXPECT_GE(rect.x, -1);
      EXPECT_GE(rect.y, -1);
      EXPECT_LE(rect.x + rect.w, screen.x + 1);
      EXPECT_LE(rect.y + rect.h, banner.y + 1) << "under the banner " << Describe(banner);
      if (name == "bar" || name == "grid") continue;
      // The buttons lie on their bar; nothing else lies on anything.
      for (std::size_t other = 0; other < k; ++other) {
        if (shown[other].first == "bar") continue;
        EXPECT_FALSE(Overlap(rect, shown[other].second)) << "on the " << shown[other].first;
      }
    }
    const engine::Rect settings = RectOf("Settings Button");
    // The button's foot may end at most 2% of the screen height above the banner, or above the
    // window's foot when offline: 19.2 pixels at a height of 960.
    EXPECT_GE(settings.y + settings.h, banner.y - screen.y * 0.02f) << "the corner is kept, not left empty";
    EXPECT_FALSE(Overlap(settings, RectOf("Booster Bar")));

    // A wide window gives the grid the height between the header band and the foot, and centres
    // it in the room the booster column leaves.
    if (screen.x > screen.y) {
      const engine::Rect grid = GridWithBoxes();
      const engine::Rect bar = RectOf("Booster Bar");
      const engine::Rect header = RectOf("Header");
      const engine::Rect targets = RectOf("Target Panel");
      const float bandFoot = std::max(header.y + header.h, targets.y + targets.h);
      SCOPED_TRACE("grid " + Describe(grid) + " bar " + Describe(bar));
      EXPECT_GE(grid.h, (banner.y - bandFoot) * 0.9f) << "the grid is smaller than the height allows";
      // The bar is taken to stand on the left. If it ends at 160 in a window 960 wide, the grid's
      // centre should be near (160 + 960) / 2 = 560, give or take 28.8.
      EXPECT_NEAR(grid.x + grid.w / 2, (bar.x + bar.w + screen.x) / 2, screen.x * 0.03f);
    }

    // The tallest popup of the screen stands whole above the banner too.
    ASSERT_NE(GameFixture::screen().losePopup->OpenPopup(), nullptr);
    RunFor(1);
    Popup* lose = Popup::FindOpen("LosePopup(Clone)");
    ASSERT_NE(lose, nullptr);
    const engine::Rect panel = lose->panel->GetComponent<engine::UIElement>()->ScreenRect();
    EXPECT_GE(panel.y, 0) << Describe(panel);
    EXPECT_LE(panel.y + panel.h, banner.y + 1) << Describe(panel) << " under the banner " << Describe(banner);
  }
}

TEST_P(BoosterBarLayout, TheTutorialsWordsAndButtonsStandAboveTheBanner) {
  const engine::Vec2 screen = GetParam();
  for (const int level : {1, 5}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Relaunch();
    configure().adFillRate = 1;
    OpenShippedLevel(level);
    RunFor(1);
    engine::GameObject* strip = engine->Find("Banner Strip");
    ASSERT_NE(strip, nullptr);
    const engine::Rect banner = strip->GetComponent<engine::UIElement>()->ScreenRect();
    int steps = 0;
    // The text is looked up afresh for each step, and the loop ends when none is shown or when a
    // step has no Next button. The limit of five keeps a tutorial that never advances from looping
    // for ever, and the check after the loop fails if no step appeared at all.
    for (engine::GameObject* words; (words = engine->Find("Help Text")) != nullptr;) {
      SCOPED_TRACE("step " + std::to_string(++steps));
      ASSERT_LE(steps, 5);
      // The text's parent is measured, so the whole panel has to fit and not just its words.
      const engine::Rect panel = words->parent()->GetComponent<engine::UIElement>()->ScreenRect();
      EXPECT_GE(panel.y, -1) << Describe(panel);
      EXPECT_LE(panel.y + panel.h, banner.y + 1) << Describe(panel) << " under the banner " << Describe(banner);
      EXPECT_LE(panel.x + panel.w, screen.x + 1) << Describe(panel);
      if (!engine->Find("Help Next")) break;  // a taught swap comes next
      ASSERT_TRUE(Tap("Help Next"));
      RunFor(0.5);
    }
    EXPECT_GE(steps, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, BoosterBarLayout,
                         ::testing::Values(engine::Vec2{540, 960}, engine::Vec2{960, 540}, engine::Vec2{720, 1280},
                                           engine::Vec2{1080, 1920}, engine::Vec2{1920, 1080}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // sizes are cast to int: to_string on a float would put a decimal point
                           // in the name.
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace testing_support
