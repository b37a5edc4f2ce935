#include "board/Board.h"
#include "content/Item.h"

// Begin-of-level boosters are not applied yet.
void Board::BeginBooster() {}

// No booster can be armed yet, so a tap never reaches here with one.
void Board::DestroyBoosterItems(Item*) {}
