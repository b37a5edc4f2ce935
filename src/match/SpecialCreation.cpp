#include "board/Board.h"
#include "content/Item.h"

// No special is made from a run yet: runs of four, five and crossings leave nothing behind.
void Board::SetColRowBreakerCombine(const Run&) {}
void Board::SetRainbowCombine(const Run&) {}
void Board::SetBombBreakerOrXBreakerCombine(const std::vector<Run>&) {}
void Item::SetSwapNextType(int, int) {}
void Item::SetRandomNextType() {}
