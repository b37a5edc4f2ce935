#include <algorithm>
#include <string>
#include <vector>

#include "board/Board.h"
#include "content/Item.h"
#include "engine/Random.h"
#include "match/LegalMoves.h"
#include "match/Runs.h"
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
    EXPECT_TRUE(HasLegalMove(board()));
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

// The yes-or-no search stops at the first move; on small tables of few colours, many without any
// move, it must answer as the full list does.
TEST(LegalMovesTable, TheFirstMoveFoundAgreesWithTheFullList) {
  engine::Random random(5);
  const ITEM_TYPE kinds[] = {ITEM_TYPE::NONE, ITEM_TYPE::COOKIE_RAINBOW, Item::CookieOfColor(1)};
  int withMoves = 0;
  int without = 0;
  for (int round = 0; round < 3000; ++round) {
    const int rows = random.Range(1, 5);
    const int columns = random.Range(1, 5);
    std::vector<MoveCell> cells(static_cast<std::size_t>(rows * columns));
    for (MoveCell& cell : cells) {
      cell.color = random.Range(0, 4) == 0 ? runs::kNone : random.Range(1, 4);
      const int kind = random.Range(0, 12);
      cell.movable = kind == 0 ? kinds[0] : kind == 1 ? kinds[1] : kinds[2];
    }
    const bool listed = !LegalMoves(cells, columns).empty();
    EXPECT_EQ(HasLegalMove(cells, columns), listed) << rows << " x " << columns << ", round " << round;
    (listed ? withMoves : without) += 1;
  }
  EXPECT_GT(withMoves, 300);
  EXPECT_GT(without, 300);
}

}  // namespace
}  // namespace testing_support
