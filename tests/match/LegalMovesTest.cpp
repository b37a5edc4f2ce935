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

[[nodiscard]] std::string Words(const std::vector<SwapMove>& moves) {
  std::string text;
  for (const SwapMove& m : moves) {
    const char* way = m.direction == SWAP_DIRECTION::RIGHT    ? "right"
                      : m.direction == SWAP_DIRECTION::LEFT   ? "left"
                      : m.direction == SWAP_DIRECTION::BOTTOM ? "down"
                                                              : "up";
    text += (text.empty() ? "" : ", ") + std::to_string(m.i) + "," + std::to_string(m.j) + " " + way;
  }
  return text;
}

// Each way an exchange lines up three, in its own small picture (marshmallows offer no colour,
// so nothing else lines up), and the order of the list: reading order of the first cell, right
// before down, each exchange from both ends at once. The bot picks from this list by index.
TEST_F(LegalMovesTest, ListsEachShapeOfRunInReadingOrderFromBothEnds) {
  const struct {
    const char* name;
    const char* pieces;
    const char* listed;
  } kCases[] = {
      {"two behind the cell that moves along the row", "b b o b\nm m m m", "0,2 right, 0,3 left"},
      {"two beyond the cell that moves along the row", "b o b b\nm m m m", "0,0 right, 0,1 left"},
      {"one above and one below a row exchange", "m b m\nb o m\nm b m", "1,0 right, 1,1 left"},
      {"two below a column exchange", "b m\no m\nb m\nb m", "0,0 down, 1,0 up"},
      {"two above a column exchange", "b m\nb m\no m\nb m", "2,0 down, 3,0 up"},
      {"one each side of a column exchange", "b o b\nm b m", "0,1 down, 1,1 up"},
      {"two below the cell a row exchange brings", "o b m\nm o m\nm o m", "0,0 right, 0,1 left"},
      {"right before down, rows in order", "b o b b\no b m m", "0,0 right, 0,1 left, 0,1 down, 1,1 up"},
      {"one cell in two exchanges", "o b m\nb o o\nm o m", "0,0 right, 0,1 left, 0,0 down, 1,0 up"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Open(c.pieces);
    ASSERT_EQ(Normal(Pieces()), Normal(c.pieces)) << "the opening changed the picture";
    EXPECT_EQ(Words(LegalMoves(board())), c.listed);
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

// The search tries only the shapes a single exchange can make; here every exchange is made on a
// copy of the grid and each line through its two cells is counted in full. Grids of few colours
// hold runs already, as a level file's may, and their pieces pair up in every special way.
TEST(LegalMovesTable, ListsWhatExchangingAndCountingWholeLinesFinds) {
  engine::Random random(11);
  const ITEM_TYPE kinds[] = {ITEM_TYPE::NONE, ITEM_TYPE::COOKIE_RAINBOW, Item::CookieOfColor(1),
                             Item::GetRowBreaker(Item::CookieOfColor(2)), Item::GetBombBreaker(Item::CookieOfColor(3))};
  const auto reference = [](const std::vector<MoveCell>& cells, int rows, int columns) {
    std::vector<SwapMove> moves;
    const auto lineFrom = [&](const std::vector<int>& color, int i, int j, int di, int dj) {
      int length = 0;
      for (int r = i + di, c = j + dj; r >= 0 && r < rows && c >= 0 && c < columns &&
                                       color[static_cast<std::size_t>(r * columns + c)] == color[static_cast<std::size_t>(i * columns + j)];
           r += di, c += dj)
        ++length;
      return length;
    };
    const auto inRun = [&](const std::vector<int>& color, int i, int j) {
      if (color[static_cast<std::size_t>(i * columns + j)] == runs::kNone) return false;
      return 1 + lineFrom(color, i, j, 0, -1) + lineFrom(color, i, j, 0, 1) >= 3 ||
             1 + lineFrom(color, i, j, -1, 0) + lineFrom(color, i, j, 1, 0) >= 3;
    };
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < columns; ++j)
        for (const bool right : {true, false}) {
          const int ni = right ? i : i + 1;
          const int nj = right ? j + 1 : j;
          if (ni >= rows || nj >= columns) continue;
          const MoveCell& here = cells[static_cast<std::size_t>(i * columns + j)];
          const MoveCell& there = cells[static_cast<std::size_t>(ni * columns + nj)];
          if (here.movable == ITEM_TYPE::NONE || there.movable == ITEM_TYPE::NONE) continue;
          std::vector<int> color;
          for (const MoveCell& cell : cells) color.push_back(cell.color);
          std::swap(color[static_cast<std::size_t>(i * columns + j)], color[static_cast<std::size_t>(ni * columns + nj)]);
          if (!Item::IsSpecialPair(here.movable, there.movable) && !inRun(color, i, j) && !inRun(color, ni, nj))
            continue;
          moves.push_back({i, j, right ? SWAP_DIRECTION::RIGHT : SWAP_DIRECTION::BOTTOM});
          moves.push_back({ni, nj, right ? SWAP_DIRECTION::LEFT : SWAP_DIRECTION::TOP});
        }
    return moves;
  };
  const auto words = [](const std::vector<SwapMove>& moves) {
    std::string text;
    for (const SwapMove& m : moves)
      text += std::to_string(m.i) + "," + std::to_string(m.j) + ":" + std::to_string(ToInt(m.direction)) + " ";
    return text;
  };
  int listed = 0;
  for (int round = 0; round < 2000; ++round) {
    const int rows = random.Range(1, 7);
    const int columns = random.Range(1, 7);
    const int colors = random.Range(1, 4);
    std::vector<MoveCell> cells(static_cast<std::size_t>(rows * columns));
    for (MoveCell& cell : cells) {
      cell.color = random.Range(0, 6) == 0 ? runs::kNone : random.Range(1, colors + 1);
      const int kind = random.Range(0, 16);
      cell.movable = kind < 5 ? kinds[kind] : kinds[2];
    }
    const std::vector<SwapMove> moves = LegalMoves(cells, columns);
    ASSERT_EQ(words(moves), words(reference(cells, rows, columns))) << rows << " x " << columns << ", round " << round;
    listed += moves.empty() ? 0 : 1;
  }
  EXPECT_GT(listed, 500);
}

}  // namespace
}  // namespace testing_support
