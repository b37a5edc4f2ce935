#include <algorithm>
#include <string>
#include <vector>

#include "board/Board.h"
#include "match/LegalMoves.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class LegalMovesTest : public GameFixture {
 protected:
  [[nodiscard]] static bool Lists(const std::vector<SwapMove>& moves, int i, int j, SWAP_DIRECTION direction) {
    return std::any_of(moves.begin(), moves.end(),
                       [&](const SwapMove& m) { return m.i == i && m.j == j && m.direction == direction; });
  }
};

struct PictureCase {
  const char* name;
  const char* pieces;
  const char* cages;
};

// Runs, special pairs, pairs that only look special, pieces that cannot move and empty cells.
const PictureCase kPictures[] = {
    {"runs and a rainbow among cookies and a breaker",
     "b  o  b  y\n"
     "g  b  *  o|\n"
     "p  C1 y  g",
     ""},
    {"a rainbow beside a gingerbread and a marshmallow, a cage, an empty cell",
     "Jb *  m  g\n"
     "o  b  o  p\n"
     "y  .  y  b-",
     ".  .  .  .\n"
     ".  .  .  x\n"
     ".  .  .  ."},
};

// The list the bot and the checks play from must agree with the swap itself: each exchange it
// names spends a move when swiped, and each one it leaves out is refused or glides back.
TEST_F(LegalMovesTest, ListsExactlyTheExchangesASwipeSpends) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces = c.pieces;
    picture.cages = c.cages;
    Open(picture);
    const std::vector<SwapMove> listed = LegalMoves(board());
    const int rows = board().rows();
    const int columns = board().columns();
    int spentCount = 0;
    int tried = 0;
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < columns; ++j) {
        for (const SWAP_DIRECTION direction : {SWAP_DIRECTION::RIGHT, SWAP_DIRECTION::BOTTOM}) {
          const bool right = direction == SWAP_DIRECTION::RIGHT;
          const int ni = right ? i : i + 1;
          const int nj = right ? j + 1 : j;
          if (ni >= rows || nj >= columns) continue;
          const std::string pair = "(" + std::to_string(i) + ", " + std::to_string(j) + (right ? ") right" : ") down");
          const bool inList = Lists(listed, i, j, direction);
          EXPECT_EQ(inList, Lists(listed, ni, nj, right ? SWAP_DIRECTION::LEFT : SWAP_DIRECTION::TOP))
              << pair << " is listed from one end only";
          Open(picture);
          Swipe(i, j, direction);
          const bool spent = board().moveLeft == picture.moves - 1;
          EXPECT_EQ(inList, spent) << pair;
          spentCount += spent ? 1 : 0;
          ++tried;
        }
      }
    }
    EXPECT_EQ(listed.size(), 2u * static_cast<unsigned>(spentCount));
    EXPECT_GT(spentCount, 0);
    EXPECT_LT(spentCount, tried);
  }
}

}  // namespace
}  // namespace testing_support
