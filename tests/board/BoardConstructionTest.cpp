/*
 * Opens small boards drawn as text and checks what the board built from them: cell positions,
 * floors, pieces, masks, waffles, cages, exit boxes and border pieces. Many checks reach a built
 * part through its cell's game object and the child's name, so those names are part of what is
 * fixed here. Picture rows become i, growing downwards, and columns become j.
 */
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Cage.h"
#include "board/Node.h"
#include "board/Tile.h"
#include "board/Waffle.h"
#include "content/Item.h"
#include "engine/GameObject.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class BoardConstruction : public GameFixture {
 protected:
  // The cell must be on the board, since its node is dereferenced; a child that is absent comes
  // back as null, which the mask checks rely on.
  [[nodiscard]] engine::GameObject* Child(int i, int j, const char* name) const {
    return NodeAt(i, j)->gameObject()->FindChild(name);
  }
  // The names of the border pieces around the tile of (i, j), in the order they were placed.
  [[nodiscard]] std::vector<std::string> Borders(int i, int j) const {
    std::vector<std::string> names;
    engine::GameObject* tile = Child(i, j, "Tile");
    for (int k = 0; k < tile->childCount(); ++k) names.push_back(tile->GetChild(k)->name);
    return names;
  }
};

TEST_F(BoardConstruction, CellsSitOnACentredGridRowsGrowingDownwards) {
  std::string pieces;
  for (int i = 0; i < 9; ++i) pieces += "b g o p r y b g\n";
  Open(pieces);
  const engine::Vec3 first = Child(0, 0, "Tile")->localPosition;
  const engine::Vec3 last = Child(8, 7, "Tile")->localPosition;
  // Eight columns have seven gaps and nine rows eight: 6.65 / 7 and 7.6 / 8 both give a pitch of
  // 0.95, centred on the origin.
  EXPECT_NEAR(first.x, -3.325f, 1e-5);
  EXPECT_NEAR(first.y, 3.8f, 1e-5);
  EXPECT_NEAR(last.x, 3.325f, 1e-5);
  EXPECT_NEAR(last.y, -3.8f, 1e-5);
  // The number runs row by row: 1 * 8 + 4 = 12.
  EXPECT_EQ(NodeAt(1, 4)->gameObject()->name, "Node 12");
  EXPECT_EQ(board().GetNode(-1, 0), nullptr);
  EXPECT_EQ(board().GetNode(9, 0), nullptr);
  EXPECT_EQ(board().GetNode(0, 8), nullptr);
  EXPECT_EQ(NodeAt(0, 0)->TopLeftNeighbor(), nullptr);
  EXPECT_EQ(NodeAt(4, 4)->BottomRightNeighbor(), NodeAt(5, 5));
}

TEST_F(BoardConstruction, ASingleCellSitsAtTheOrigin) {
  Open("b");
  EXPECT_EQ(Child(0, 0, "Tile")->localPosition, engine::Vec3(0, 0, 0));
  EXPECT_EQ(PieceAt(0, 0)->gameObject()->localPosition, engine::Vec3(0, 0, 0));
}

TEST_F(BoardConstruction, EveryCellGetsAFloorAndOnlyPlayableOnesAPieceAndAMask) {
  LevelPicture picture;
  picture.pieces = R"(
    b  :  g
    .  #  o
    r  p  y)";
  picture.floor = R"(
    L  :  D
    L  #  L
    D  L  L)";
  picture.waffles = R"(
    3  .  .
    .  .  1
    .  .  .)";
  picture.cages = R"(
    .  .  x
    .  .  .
    .  .  .)";
  Open(picture);
  // The cells without a piece differ: ':' is passed through, '#' has no floor, and '.' is playable
  // but starts empty. Of these, the last is the one that gets a mask.
  EXPECT_EQ(NodeAt(0, 1)->tile->type, TILE_TYPE::PASS_THROUGH);
  EXPECT_EQ(NodeAt(0, 1)->item, nullptr);
  EXPECT_EQ(Child(0, 1, "Mask"), nullptr);
  EXPECT_EQ(NodeAt(1, 1)->tile->type, TILE_TYPE::NONE);
  EXPECT_EQ(Child(1, 1, "Mask"), nullptr);
  EXPECT_EQ(NodeAt(1, 0)->item, nullptr);
  EXPECT_NE(Child(1, 0, "Mask"), nullptr) << "an empty playable cell still gets its mask";
  EXPECT_EQ(NodeAt(0, 2)->tile->type, TILE_TYPE::DARD_TILE);
  EXPECT_EQ(PieceAt(0, 0)->color, 1);
  ASSERT_NE(NodeAt(0, 0)->waffle, nullptr);
  EXPECT_EQ(NodeAt(1, 2)->waffle->gameObject()->name, "Waffle");
  ASSERT_NE(NodeAt(0, 2)->cage, nullptr);
  EXPECT_EQ(NodeAt(0, 2)->cage->gameObject()->name, "Cage");
  EXPECT_FALSE(PieceAt(0, 2)->Movable());
  EXPECT_EQ(PieceAt(2, 1)->gameObject()->name, "Item");
}

TEST_F(BoardConstruction, RandomCellsDrawFromTheLevelsColours) {
  LevelPicture picture;
  picture.pieces = "? ? ? ?\n? ? ? ?";
  // With a single colour to draw from, the random cells have one possible outcome, purple.
  picture.refillColors = {4};
  Open(picture);
  EXPECT_EQ(Pieces(), Normal("p p p p\np p p p"));
}

struct BoxCase {
  const char* name;
  bool collectibleTarget;
  std::vector<int> columns;
  std::vector<int> nodes;
  // In board order, as the test collects them by walking the nodes: markers 7 and 3 are expected
  // as 3 and 7.
  std::vector<int> boxedCells;  // cell numbers that get a box
};

TEST_F(BoardConstruction, CollectibleBoxesMarkTheExits) {
  const BoxCase cases[] = {
      {"a column marker boxes the bottom cell of its column", true, {0, 2}, {}, {6, 8}},
      {"a column whose bottom cell cannot hold a piece gets none", true, {1}, {}, {}},
      {"a node marker boxes its cell, playable or not", true, {}, {7, 3}, {3, 7}},
      {"without a collectible target there are no boxes", false, {0, 2}, {7}, {}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    // Cells are numbered row by row from 0, so the bottom row is 6, 7, 8 and the '#' is cell 7.
    // Column 1 therefore gets no box, while a node marker on 7 still does.
    picture.pieces = "b g o\np r y\ng # b";
    picture.targets = {{TARGET_TYPE::RAINBOW, 1, 0}};
    if (c.collectibleTarget) picture.targets.push_back({TARGET_TYPE::COLLECTIBLE, 1, 1});
    picture.collectColumns = c.columns;
    picture.collectNodes = c.nodes;
    Open(picture);
    std::vector<int> boxed;
    for (const Node* node : board().nodes)
      if (engine::GameObject* box = node->gameObject()->FindChild("Box")) {
        boxed.push_back(node->OrderOnBoard());
        // The box is expected 0.75 below the local position the board gives for its cell.
        EXPECT_NEAR(box->localPosition.y, board().NodeLocalPosition(node->i, node->j).y - 0.75f, 1e-5);
      }
    EXPECT_EQ(boxed, c.boxedCells);
  }
}

TEST_F(BoardConstruction, BordersFollowTheFloorsOutline) {
  Open(R"(
    b  g  o  #  #
    p  r  y  #  b
    g  o  b  #  #)");
  // An isolated cell is open on four sides and gets four pieces. The vectors compare element by
  // element, so the order top, bottom, left, right is checked as well.
  EXPECT_EQ(Borders(1, 4), (std::vector<std::string>{"top_left_corner_right_corner", "bottom_left_corner_right_corner",
                                                       "left_top_corner_bottom_corner",
                                                       "right_top_corner_bottom_corner"}));
  // Floor on both sides and below leaves the top open, and the edge runs straight through; (0, 0)
  // is also open to the left, which turns its left end into a corner.
  EXPECT_EQ(Borders(0, 1), (std::vector<std::string>{"top_top_top"}));
  EXPECT_EQ(Borders(0, 0), (std::vector<std::string>{"top_left_corner_top", "left_top_corner_left"}));
  EXPECT_EQ(Borders(1, 1), (std::vector<std::string>{}));
  EXPECT_EQ(Borders(1, 3), (std::vector<std::string>{})) << "no floor, no border";
  engine::GameObject* tile = Child(0, 1, "Tile");
  EXPECT_NEAR(tile->GetChild(0)->position().y - tile->position().y, 0.55f, 1e-5);
}

TEST_F(BoardConstruction, ABevelMeetsTheDiagonalTile) {
  Open(R"(
    b  g  #
    p  r  y
    #  o  b)");
  // (1, 0) has no floor below but floor below-right: its bottom piece is mitred on the right.
  EXPECT_EQ(Borders(1, 0), (std::vector<std::string>{"bottom_left_corner_right_bevel", "left_left_bottom_corner"}));
  // (0, 1) has no floor to its right but floor below-right: its right piece is mitred below.
  EXPECT_EQ(Borders(0, 1), (std::vector<std::string>{"top_top_right_corner", "right_top_corner_bottom_bevel"}));
}

}  // namespace
}  // namespace testing_support
