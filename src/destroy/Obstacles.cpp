#include "board/Board.h"
#include "board/Cage.h"
#include "board/Node.h"
#include "content/Item.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

// Nothing peels a waffle: it keeps its layers.
void Node::WaffleExplode() {}

// The cage breaks on the first hit; the piece under it stays immune for one destruction time.
void Node::CageExplode() {
  if (!cage) return;
  engine::Destroy(cage->gameObject());
  cage = nullptr;
  if (item) StartRoutine(item->ResetDestroying());
}

// A destruction does no damage to neighbouring obstacles.
void Board::DestroyMarshmallow(Item*) {}
void Board::DestroyChocolate(Item*) {}
void Board::DestroyRockCandy(Item*) {}

int Board::MarshmallowOnBoard() const {
  int count = 0;
  for (const Node* node : nodes)
    if (node->item && node->item->IsMarshmallow()) ++count;
  return count;
}

// Gingerbread neither climbs nor appears.
bool Board::MoveGingerbread() { return false; }
bool Board::GenerateGingerbread() { return false; }
