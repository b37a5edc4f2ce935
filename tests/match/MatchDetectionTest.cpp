/*
 * Opens small pictures as boards and compares the runs found in them with expected lists of cells.
 * Whole-board searches are checked first, then searches from one node, then the step that grows a
 * run inside a list the caller owns. Runs are compared as text, so the order of their members
 * counts as much as which cells they hold. The last test stops in the middle of a move to look at
 * pieces that are still on the board but already being destroyed.
 */
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Item.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class MatchDetection : public GameFixture {
 protected:
  // "row,column" of every member, runs separated by " | ".
  [[nodiscard]] static std::string Cells(const std::vector<Board::Run>& runs) {
    // The row and column are read through each piece's node at the time of the call, so the text
    // shows where the pieces stand now. No runs at all give an empty text.
    std::string text;
    for (const Board::Run& run : runs) {
      if (!text.empty()) text += " | ";
      for (std::size_t k = 0; k < run.size(); ++k)
        text += (k ? " " : "") + std::to_string(run[k]->node->i) + "," + std::to_string(run[k]->node->j);
    }
    return text;
  }
};

// An empty `runs` means the picture holds no run; it also sets the answer expected from
// HasMatches.
struct RunsCase {
  const char* name;
  const char* pieces;
  const char* runs;
};

// Every member of a run yields the run again, listed from itself: first the member, then its
// neighbours towards the left (or the top) by distance, then those towards the right (or the
// bottom); a cell in a row run and a column run gives only its row run.
const RunsCase kRunsCases[] = {
    {"three across, from each cell", "b b b\ng o p", "0,0 0,1 0,2 | 0,1 0,0 0,2 | 0,2 0,1 0,0"},
    {"four down, from each cell", "b g\nb o\nb p\nb g",
     "0,0 1,0 2,0 3,0 | 1,0 0,0 2,0 3,0 | 2,0 1,0 0,0 3,0 | 3,0 2,0 1,0 0,0"},
    {"an L shares its corner with the row", "b b b\nb o g\nb g o",
     "0,0 0,1 0,2 | 0,1 0,0 0,2 | 0,2 0,1 0,0 | 1,0 0,0 2,0 | 2,0 1,0 0,0"},
    {"a breaker and a gingerbread of the colour join", "b b| Jb\no g p", "0,0 0,1 0,2 | 0,1 0,0 0,2 | 0,2 0,1 0,0"},
    {"an X breaker joins down a column", "bx o\nb g\nb p", "0,0 1,0 2,0 | 1,0 0,0 2,0 | 2,0 1,0 0,0"},
    {"a rainbow splits two pairs", "b b * b b", ""},
    {"a collectible splits two pairs", "b b $1 b b", ""},
    {"a marshmallow splits two pairs", "b b m b b", ""},
    {"an empty cell splits two pairs", "b b . b b", ""},
    {"a missing cell splits two pairs", "b b # b b", ""},
    {"a rock candy of the colour does not join", "b b Kb", ""},
    {"a square of four is no run", "b b\nb b", ""},
};

TEST_F(MatchDetection, ListsEveryRunOncePerMemberInCellOrder) {
  for (const RunsCase& c : kRunsCases) {
    SCOPED_TRACE(c.name);
    Open(c.pieces);
    EXPECT_EQ(Cells(board().GetMatches(FIND_DIRECTION::NONE, 3)), c.runs);
    EXPECT_EQ(board().HasMatches(FIND_DIRECTION::NONE, 3), *c.runs != '\0');
  }
}

TEST_F(MatchDetection, RowAndColumnSearchesKeepToTheirDirection) {
  Open(R"(
    b b b
    b o g
    b g o)");
  // The corner (0,0) lies in both runs, so it leads a row run here and a column run in the next
  // check.
  EXPECT_EQ(Cells(board().GetMatches(FIND_DIRECTION::ROW, 3)), "0,0 0,1 0,2 | 0,1 0,0 0,2 | 0,2 0,1 0,0");
  EXPECT_EQ(Cells(board().GetMatches(FIND_DIRECTION::COLUMN, 3)),
            "0,0 1,0 2,0 | 1,0 0,0 2,0 | 2,0 1,0 0,0");
}

TEST_F(MatchDetection, ACellWithoutARunGivesAnEmptyListAndOneThatCannotStartOneGivesNothing) {
  Open(R"(
    b  o  *
    b  g  .
    b  p  m
    b  g  o
    b  o  p)");
  // The blue at (2,0) stands in a column of five, but its row reads b p m: the search may start
  // there and finds nothing, which is an empty list and not an absent one.
  const std::optional<Node::Run> acrossFromColumn = NodeAt(2, 0)->FindMatches(FIND_DIRECTION::ROW, 3);
  ASSERT_TRUE(acrossFromColumn.has_value());
  EXPECT_TRUE(acrossFromColumn->empty());
  const std::optional<Node::Run> lonely = NodeAt(1, 1)->FindMatches(FIND_DIRECTION::NONE, 3);
  ASSERT_TRUE(lonely.has_value());
  EXPECT_TRUE(lonely->empty());
  EXPECT_FALSE(NodeAt(0, 2)->FindMatches(FIND_DIRECTION::NONE, 3).has_value()) << "rainbow";
  EXPECT_FALSE(NodeAt(1, 2)->FindMatches(FIND_DIRECTION::NONE, 3).has_value()) << "empty cell";
  EXPECT_FALSE(NodeAt(2, 2)->FindMatches(FIND_DIRECTION::NONE, 3).has_value()) << "marshmallow";
  EXPECT_EQ(NodeAt(2, 0)->FindMatches(FIND_DIRECTION::NONE, 3)->size(), 5u);
}

TEST_F(MatchDetection, GrowingARunListsTheCellThenLeftThenRightAndStopsAtAPieceItHolds) {
  Open(R"(
    b  b  b  b  b
    o  g  b  y  r
    g  o  b  p  y)");
  Node::Run fromMiddle;
  NodeAt(0, 2)->FindMoreMatches(1, fromMiddle, FIND_DIRECTION::ROW);
  EXPECT_EQ(Cells({fromMiddle}), "0,2 0,1 0,0 0,3 0,4");

  // The list already holds (0,3). Growth from (0,1) appends that cell, then (0,0) on the left and
  // (0,2) on the right, and ends at (0,3), so the blue at (0,4) is never reached.
  Node::Run held{PieceAt(0, 3)};
  NodeAt(0, 1)->FindMoreMatches(1, held, FIND_DIRECTION::ROW);
  EXPECT_EQ(Cells({held}), "0,3 0,1 0,0 0,2");

  Node::Run down;
  NodeAt(1, 2)->FindMoreMatches(1, down, FIND_DIRECTION::COLUMN);
  EXPECT_EQ(Cells({down}), "1,2 0,2 2,2");

  // Without a direction only the cell itself is added, although (0,3) beside it is blue too.
  Node::Run single;
  NodeAt(0, 4)->FindMoreMatches(1, single, FIND_DIRECTION::NONE);
  EXPECT_EQ(Cells({single}), "0,4");

  // The first argument is the colour to match: blue is 1, so asking for 2 at a blue cell adds
  // nothing, not even the cell itself.
  Node::Run otherColour;
  NodeAt(0, 2)->FindMoreMatches(2, otherColour, FIND_DIRECTION::ROW);
  EXPECT_TRUE(otherColour.empty());
}

TEST_F(MatchDetection, PiecesBeingDestroyedNoLongerMatch) {
  // The blue run is destroyed by the move; while it shrinks the board already shows no run.
  Open(R"(
    #  #  #
    b  o  b
    g  b  g)");
  // The swipe brings the blue from (2,1) up between the two in row 1. The run is then driven only
  // until the first piece starts to go, since the pieces must still be there for the checks below.
  player->Swipe(1, 1, SWAP_DIRECTION::BOTTOM);
  ASSERT_TRUE(player->RunUntil([&] { return board().destroyingItems > 0; }, 5));
  // The piece keeps its blue type while it goes, so the empty results below come from its
  // destruction and not from a changed colour.
  EXPECT_EQ(PieceAt(1, 0)->type, ITEM_TYPE::COOKIE_1);
  EXPECT_TRUE(board().GetMatches(FIND_DIRECTION::NONE, 3).empty());
  EXPECT_TRUE(NodeAt(1, 0)->FindMatches(FIND_DIRECTION::NONE, 3)->empty());
}

}  // namespace
}  // namespace testing_support
