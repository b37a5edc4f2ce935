#include "board/Board.h"
#include "content/Item.h"

// No hint is searched or shown, and the start position is left as generated.
engine::Routine Board::CheckHint() { co_return; }

engine::Routine Board::ShowHint() { co_return; }

void Board::HideHint() { hintItems.clear(); }

void Board::GenerateNoMatches() {}
