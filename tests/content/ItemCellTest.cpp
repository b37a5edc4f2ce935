/*
 * Checks two questions a piece answers from its cell: whether it may move, and which type the
 * level gave that cell at the start. The piece, node and cage are bare members wired up by hand,
 * without a board; the second test loads a level through LevelLoader for the authored types.
 */
#include <gtest/gtest.h>

#include "board/Cage.h"
#include "board/Node.h"
#include "content/Item.h"
#include "content/LevelLoader.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class ItemCellTest : public testing_support::EngineFixture {
 protected:
  Item item;
  Node node;
  Cage cage;
};

TEST_F(ItemCellTest, CageHoldsAnyPieceButChocolateAndRockCandyNeverMove) {
  struct Case {
    ITEM_TYPE type;
    bool movableFree, movableCaged;
  };
  const Case cases[] = {
      {ITEM_TYPE::MARSHMALLOW, true, false},
      {ITEM_TYPE::COOKIE_2, true, false},
      {ITEM_TYPE::GINGERBREAD_3, true, false},
      {ITEM_TYPE::COLLECTIBLE_7, true, false},
      {ITEM_TYPE::CHOCOLATE_2_LAYER, false, false},
      {ITEM_TYPE::ROCK_CANDY_5, false, false},
  };
  item.node = &node;
  for (const Case& c : cases) {
    item.type = c.type;
    // Undoes the cage left by the previous case.
    node.cage = nullptr;
    EXPECT_EQ(item.Movable(), c.movableFree) << ToInt(c.type);
    node.cage = &cage;
    cage.type = CAGE_TYPE::NONE;
    EXPECT_EQ(item.Movable(), c.movableFree) << "a cage layer of type NONE holds nothing";
    cage.type = CAGE_TYPE::CAGE_1;
    EXPECT_EQ(item.Movable(), c.movableCaged) << ToInt(c.type);
  }
  // Without a cell there is no cage to ask, so the type decides.
  item.node = nullptr;
  item.type = ITEM_TYPE::MARSHMALLOW;
  EXPECT_TRUE(item.Movable());
}

TEST_F(ItemCellTest, OriginCookieTypeIsWhatTheLevelAuthoredForTheCell) {
  auto* loader = engine::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
  ASSERT_TRUE(loader->LoadLevel(true));
  item.node = &node;
  // Unlike what the level has at either cell, so the answers must come from the level and not from
  // the piece.
  item.type = ITEM_TYPE::COOKIE_5;
  node.i = 0;
  node.j = 4;
  EXPECT_EQ(item.OriginCookieType(), ITEM_TYPE::COOKIE_RAINBOW);
  node.i = 1;
  node.j = 0;
  EXPECT_EQ(item.OriginCookieType(), ITEM_TYPE::COOKIE_RAMDOM);
  item.node = nullptr;
  EXPECT_EQ(item.OriginCookieType(), ITEM_TYPE::NONE);
}

}  // namespace
