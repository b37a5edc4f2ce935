#include "board/Board.h"
#include "content/Item.h"

// Begin-of-level boosters are not applied.
void Board::BeginBooster() {}

// No booster can be armed, so a tap never reaches here with one.
void Board::DestroyBoosterItems(Item*) {}
