/*
 * Plays the tutorial scripts of levels 1 to 6 in several window shapes and measures what is on the
 * screen at each step. A step's overlay is found by its level and number, its button captions are
 * compared with the pills behind them, and on a gate step the arrow is followed along its dip
 * against the two open cells. The test then does what the step asks, a tap or a swipe, which
 * brings up the next overlay, so the steps have to run in order. All measures are in screen
 * pixels.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "board/Board.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIElement.h"
#include "match/TutorialGates.h"
#include "screens/Help.h"
#include "screens/TutorialScript.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

constexpr float kLine = 1.115f;  // the UI font's line, in font sizes

// Writes a rectangle as "x,y wxh", such as "10,20 300x40", with fractions cut off; for failure
// messages only.
[[nodiscard]] std::string Describe(const engine::Rect& r) {
  return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h));
}

// Allows one pixel on each side for rounding: an inner edge at 9.5 still counts as inside an outer
// edge at 10.
[[nodiscard]] bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.w <= outer.x + outer.w + 1 &&
         inner.y + inner.h <= outer.y + outer.h + 1;
}

// The object must have a UIElement; the pointer is used unchecked.
[[nodiscard]] engine::Rect RectOf(const engine::GameObject* object) {
  return object->GetComponent<engine::UIElement>()->ScreenRect();
}

// The tutorial's steps of levels 1 to 6, played through in each phone shape.
class TutorialLooks : public GameFixture, public ::testing::WithParamInterface<engine::Vec2> {
 protected:
  // The size has to be set before the base class starts the game with it.
  void SetUp() override {
    screenSize = GetParam();
    GameFixture::SetUp();
  }

  // The two cells the step opens, on the screen.
  [[nodiscard]] engine::Rect OpenCells(const TutorialGate& gate) const {
    // Cells are numbered row by row: with 9 columns, cell 40 is row 4, column 4.
    const int w = board().columns();
    const engine::Vec2 a = CellOnScreen(gate.cellA / w, gate.cellA % w);
    const engine::Vec2 b = CellOnScreen(gate.cellB / w, gate.cellB % w);
    const float half = Board::NodeSize() * PixelsPerUnit() / 2;
    // CellOnScreen gives centres, so half a cell is added all round. For cells 60 pixels wide
    // centred at x 100 and 160, the left edge is 70 and the width 60 + 60 = 120.
    return {std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::abs(a.x - b.x) + 2 * half,
            std::abs(a.y - b.y) + 2 * half};
  }

  // Every button's caption reads inside the pill drawn for it.
  void ExpectCaptionsInsideTheirPills(engine::GameObject* overlay) {
    for (const char* name : {"Help Next", "Help Skip"}) {
      engine::GameObject* button = overlay->FindChild("Panel") ? overlay->FindChild("Panel")->FindChild(name) : nullptr;
      if (!button) continue;
      SCOPED_TRACE(name);
      const engine::Rect area = RectOf(button);
      const auto aspect = engine::SpriteAspect(button->GetComponent<engine::Image>()->sprite);
      ASSERT_TRUE(aspect.has_value());
      // The pill keeps its shape inside the button's area: at an aspect of 4, an area of 200 by 80
      // holds a pill 50 high, not 80.
      const float pill = std::min(area.h, area.w / *aspect);
      engine::GameObject* caption = button->FindChild("Caption");
      ASSERT_NE(caption, nullptr);
      const auto* text = caption->GetComponent<engine::Text>();
      // The font size is in the interface's own units; the caption's height on the screen over its
      // height in units turns it into pixels.
      const float pixelsPerUnit = RectOf(caption).h / caption->GetComponent<engine::UIElement>()->RectSize().y;
      // At 1.5 pixels per unit, size 30 makes a line of 30 * 1.115 * 1.5, about 50 pixels, which
      // fits a pill 60 high, whose limit is 54.
      EXPECT_LE(text->fontSize * kLine * pixelsPerUnit, pill * 0.9f)
          << "\"" << text->text << "\" in a pill " << pill << " pixels high";
      EXPECT_TRUE(Inside(RectOf(caption), area)) << Describe(RectOf(caption)) << " off " << Describe(area);
    }
  }

  // The arrow, all the way along its dip, points into the open cells and covers no other piece.
  void ExpectTheArrowOnTheOpenCells(engine::GameObject* overlay, const TutorialGate& gate) {
    engine::GameObject* arrow = overlay->FindChild("Arrow Anchor")->FindChild("Arrow");
    ASSERT_TRUE(arrow->activeInHierarchy());
    const engine::Rect cells = OpenCells(gate);
    std::string off;
    // Twelve looks, 0.125 seconds apart, cover 1.5 seconds of the dip; the loop ends at the first
    // place where the arrow leaves the cells.
    for (int k = 0; k < 12 && off.empty(); ++k, RunFor(1.5 / 12))
      if (!Inside(RectOf(arrow), cells)) off = Describe(RectOf(arrow)) + " at " + std::to_string(k) + "/12 of the dip";
    EXPECT_TRUE(off.empty()) << off << ", off the open cells " << Describe(cells);
  }
};

TEST_P(TutorialLooks, EveryStepsCaptionsFitTheirButtonsAndItsArrowCoversNoOtherPiece) {
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    Relaunch();
    OpenShippedLevel(level);
    const std::vector<TutorialStep>& script = TutorialScript(level);
    // Steps count from 1, as in the overlay names, while the script is indexed from 0.
    for (int step = 1; step <= static_cast<int>(script.size()); ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      engine::GameObject* overlay = engine->Find(TutorialOverlayName(level, step));
      ASSERT_NE(overlay, nullptr);
      ExpectCaptionsInsideTheirPills(overlay);
      // May be null for a step of another kind, so it is checked only in the GATE case.
      const TutorialGate* gate = FindTutorialGate(level, step);
      switch (script[static_cast<std::size_t>(step - 1)].kind) {
        case TutorialStepKind::COVER: ASSERT_TRUE(Tap("Help Next")); break;
        case TutorialStepKind::GATE: {
          ASSERT_NE(gate, nullptr);
          ExpectTheArrowOnTheOpenCells(overlay, *gate);
          const int w = board().columns();
          Swipe(gate->cellA / w, gate->cellA % w, gate->directionA);
          break;
        }
        // No input is made for these two kinds.
        case TutorialStepKind::OPEN:
        case TutorialStepKind::POINT: break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, TutorialLooks,
                         ::testing::Values(engine::Vec2{540, 960}, engine::Vec2{960, 540}, engine::Vec2{360, 640},
                                           engine::Vec2{2400, 1080}, engine::Vec2{1080, 2400}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info) {
                           // The casts matter: to_string of a float gives "540.000000", and a dot
                           // is not allowed in a test's name.
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace testing_support
