#include "board/Board.h"
#include "board/Node.h"
#include "content/Item.h"
#include "content/ItemTypes.h"

// No target is counted down, so only a level without targets can be won.
void Board::CollectItem(Item*) {}
void Board::CollectWaffle(Waffle*) {}
void Board::CollectCage(Cage*) {}

// No collectible is ever collected.
bool Board::CollectCollectible() { return false; }

int Board::CollectibleOnBoard(int color) const {
  int count = 0;
  for (const Node* node : nodes)
    if (node->item && node->item->IsCollectible() && (color == 0 || node->item->color == color)) ++count;
  return count;
}

ITEM_TYPE Board::ColorToCollectible(int color) {
  return ItemOfKind(ItemKind::COLLECTIBLE, color);
}
