#include "board/Board.h"
#include "content/Item.h"

// Runs of four, five and crossings leave no special behind.
void Board::SetColRowBreakerCombine(const Run&) {}
void Board::SetRainbowCombine(const Run&) {}
void Board::SetBombBreakerOrXBreakerCombine(const std::vector<Run>&) {}
void Item::SetSwapNextType(int, int) {}
void Item::SetRandomNextType() {}
