#include <functional>
#include <string>

#include "app/BoardChecks.h"
#include "board/Board.h"
#include "board/Node.h"
#include "content/Item.h"
#include "engine/GameObject.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class BoardChecks : public GameFixture {};

// A settled board passes; each fault a broken rule could leave is told in its own words, at the
// first cell in reading order that shows one, and within a cell the piece's place before what
// lies beneath it. No game leaves these faults, so each is made by hand on a settled board.
TEST_F(BoardChecks, TellsTheFirstFaultOfASettledBoard) {
  Item* lifted = nullptr;  // the piece taken out of cell (2, 0), put back after the check
  const auto liftBottomLeft = [&] {
    lifted = PieceAt(2, 0);
    NodeAt(2, 0)->item = nullptr;
  };
  const auto nudge = [&](int i, int j, float dx, float dy) {
    engine::Vec3& at = PieceAt(i, j)->gameObject()->localPosition;
    at.x += dx;
    at.y += dy;
  };
  const struct {
    const char* name;
    const char* cages;
    std::function<void()> breakIt;
    const char* told;
  } kCases[] = {
      {"nothing broken", "", [] {}, ""},
      {"a piece off its cell sideways", "", [&] { nudge(2, 1, 0.01f, 0); }, "the piece of cell (2, 1) is left in mid-air"},
      {"a piece off its cell upwards", "", [&] { nudge(1, 2, 0, 0.01f); }, "the piece of cell (1, 2) is left in mid-air"},
      {"a piece within the slack of its cell", "", [&] { nudge(1, 1, 5e-4f, -5e-4f); }, ""},
      {"a piece still falling", "", [&] { PieceAt(0, 1)->dropping = true; }, "the piece of cell (0, 1) is left in mid-air"},
      {"a piece over a cell emptied under it", "", liftBottomLeft, "the piece of cell (1, 0) hangs over an empty cell"},
      {"a caged piece over a cell nothing refills", ".  .  .\nx  .  .\n.  .  .", liftBottomLeft, ""},
      {"an earlier cell first",
       "",
       [&] {
         liftBottomLeft();
         PieceAt(0, 2)->dropping = true;
       },
       "the piece of cell (0, 2) is left in mid-air"},
      {"the piece's place before the cell below",
       "",
       [&] {
         liftBottomLeft();
         nudge(1, 0, -0.01f, 0);
       },
       "the piece of cell (1, 0) is left in mid-air"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces =
        "b  g  o\n"
        "g  o  b\n"
        "o  b  g";
    picture.cages = c.cages;
    Open(picture);
    ASSERT_EQ(BrokenInvariant(board()), "");
    c.breakIt();
    EXPECT_EQ(BrokenInvariant(board()), c.told);
    if (lifted) NodeAt(2, 0)->item = lifted;
    lifted = nullptr;
  }
}

}  // namespace
}  // namespace testing_support
