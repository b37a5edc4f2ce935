/*
 * Compares two layouts of the same level: one taken after the window changed size under a running
 * game, the other after a relaunch at the final size. Layout gathers both as rectangles by name,
 * and the test matches them name by name. The rectangles are plain copies, so the first set
 * outlives the engine it was measured in.
 */
#include <map>
#include <string>
#include <vector>

#include "board/Board.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Text.h"
#include "engine/UIElement.h"
#include "match/LegalMoves.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

// The casts drop fractions, so 10.7 prints as 10 and a failure may show numbers that look closer
// or further apart than they are.
[[nodiscard]] std::string Describe(const engine::Rect& r) {
  return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h));
}

// The window's size before and after the turn, width first.
struct Turn {
  engine::Vec2 from, to;
};

// A phone turned in the middle of a level: the grid, the header, the targets, the booster bar and
// the settings button stand exactly where a level opened in the turned window puts them.
class PlayScreenTurn : public GameFixture, public ::testing::WithParamInterface<Turn> {
 protected:
  void SetUp() override {
    // Set ahead of the base set-up, so that the game starts in this window instead of being
    // resized to it.
    screenSize = GetParam().from;
    GameFixture::SetUp();
  }

  // Where everything the player sees around the board stands.
  [[nodiscard]] std::map<std::string, engine::Rect> Layout() const {
    std::map<std::string, engine::Rect> rects;
    const engine::Vec2 first = CellOnScreen(0, 0);
    const engine::Vec2 last = CellOnScreen(board().rows() - 1, board().columns() - 1);
    const float cell = Board::NodeSize() * PixelsPerUnit();
    // The cells' positions are centres, so half a cell is added on each side: centres from 100 to
    // 500 with cells of 50 give a grid from 75, 450 wide, which is nine columns.
    rects["grid"] = {first.x - cell / 2, first.y - cell / 2, last.x - first.x + cell, last.y - first.y + cell};
    for (const char* name : {"Header", "Target Panel", "Moves Text", "Score Text", "Progress", "Booster Bar",
                             "Single Booster", "Row Booster", "Column Booster", "Rainbow Booster", "Oven Booster",
                             "Settings Button"}) {
      engine::GameObject* object = engine->Find(name);
      EXPECT_NE(object, nullptr) << name;
      // A missing object fails the test but leaves no entry, and the remaining names are still
      // measured.
      if (object) rects[name] = object->GetComponent<engine::UIElement>()->ScreenRect();
    }
    // The labels' lettering too, as a box of the size each letter takes.
    for (const char* name : {"Moves Text", "Score Text", "Target Amount"}) {
      engine::GameObject* object = engine->Find(name);
      const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
      EXPECT_NE(text, nullptr) << name;
      // The position is left at zero because only the font size matters here: a label's box can be
      // right while its letters kept the old window's size.
      if (text) rects[std::string(name) + " lettering"] = {0, 0, text->fontSize, text->fontSize};
    }
    return rects;
  }
};

TEST_P(PlayScreenTurn, MidLevelEverythingStandsWhereTheTurnedWindowPutsIt) {
  OpenShippedLevel(999);
  const std::vector<SwapMove> moves = LegalMoves(board());
  ASSERT_FALSE(moves.empty());
  Swipe(moves[0].i, moves[0].j, moves[0].direction);
  // Read after the swipe, so that the later check holds only the turn to account.
  const int movesLeft = board().moveLeft;
  backend->SetScreenSize(GetParam().to);
  RunFor(0.5);
  const std::map<std::string, engine::Rect> turned = Layout();
  EXPECT_EQ(board().moveLeft, movesLeft) << "the turn is no move";

  // The new size must be in place before the relaunch, which starts the game the second layout is
  // taken from.
  screenSize = GetParam().to;
  Relaunch();
  OpenShippedLevel(999);
  const std::map<std::string, engine::Rect> fresh = Layout();
  for (const auto& [name, want] : fresh) {
    SCOPED_TRACE(name);
    // A name that is missing only from the turned layout throws here and fails the test.
    const engine::Rect got = turned.at(name);
    // Each edge and size may differ by up to 1.5: 100 against 101.4 passes, 100 against 101.6 does
    // not.
    const bool same = std::abs(got.x - want.x) <= 1.5f && std::abs(got.y - want.y) <= 1.5f &&
                      std::abs(got.w - want.w) <= 1.5f && std::abs(got.h - want.h) <= 1.5f;
    EXPECT_TRUE(same) << Describe(got) << " after the turn, " << Describe(want) << " when opened so";
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, PlayScreenTurn,
                         ::testing::Values(Turn{{540, 960}, {960, 540}}, Turn{{960, 540}, {540, 960}},
                                           Turn{{412, 915}, {915, 412}}, Turn{{2400, 1080}, {1080, 2400}},
                                           Turn{{360, 640}, {640, 360}}),
                         [](const ::testing::TestParamInfo<Turn>& info) {
                           // Test names take letters, digits and underscores, hence
                           // "540x960_to_960x540".
                           return std::to_string(static_cast<int>(info.param.from.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.from.y)) + "_to_" +
                                  std::to_string(static_cast<int>(info.param.to.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.to.y));
                         });

}  // namespace
}  // namespace testing_support
