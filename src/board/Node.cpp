/*
 * Gives a cell its place in the grid and starts the creation of its piece. Neighbours are looked
 * up through the board at each call, with i growing downward and j to the right, so `board`, `i`
 * and `j` must be set first.
 */
#include "board/Node.h"

#include "board/Board.h"
#include "board/Tile.h"
#include "content/Item.h"
#include "content/ItemTypes.h"

int Node::OrderOnBoard() const { return board->NodeOrder(i, j); }

Node* Node::LeftNeighbor() const { return board->GetNode(i, j - 1); }
Node* Node::RightNeighbor() const { return board->GetNode(i, j + 1); }
Node* Node::TopNeighbor() const { return board->GetNode(i - 1, j); }
Node* Node::BottomNeighbor() const { return board->GetNode(i + 1, j); }
Node* Node::TopLeftNeighbor() const { return board->GetNode(i - 1, j - 1); }
Node* Node::TopRightNeighbor() const { return board->GetNode(i - 1, j + 1); }
Node* Node::BottomLeftNeighbor() const { return board->GetNode(i + 1, j - 1); }
Node* Node::BottomRightNeighbor() const { return board->GetNode(i + 1, j + 1); }

bool Node::CanStoreItem() const {
  return tile && (tile->type == TILE_TYPE::LIGHT_TILE || tile->type == TILE_TYPE::DARD_TILE);
}

void Node::GenerateItem(ITEM_TYPE type) {
  // Types of kind NONE leave the cell as it is. Only the three random types go through a draw; the
  // others are made directly.
  if (ItemKindOf(type) == ItemKind::NONE) return;
  switch (type) {
    case ITEM_TYPE::COOKIE_RAMDOM: GenerateRandomCookie(); break;
    case ITEM_TYPE::GINGERBREAD_RANDOM: GenerateRandomGingerbread(); break;
    case ITEM_TYPE::ROCK_CANDY_RANDOM: GenerateRandomRockCandy(); break;
    default: InstantiateItem(type); break;
  }
}
