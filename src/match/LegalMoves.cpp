#include "match/LegalMoves.h"

#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Item.h"
#include "match/Runs.h"

namespace {
std::vector<MoveCell> CellsOf(const Board& board) {
  const int rows = board.rows();
  const int columns = board.columns();
  std::vector<MoveCell> cells(static_cast<std::size_t>(rows * columns));
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      const Node* node = board.GetNode(i, j);
      const Item* item = node ? node->item : nullptr;
      if (!item || item->destroying) continue;
      MoveCell& cell = cells[static_cast<std::size_t>(i * columns + j)];
      cell.color = runs::ColorOf(item);
      if (item->Movable()) cell.movable = item->type;
    }
  return cells;
}
}  // namespace

std::vector<SwapMove> LegalMoves(const Board& board) { return LegalMoves(CellsOf(board), board.columns()); }

bool HasLegalMove(const Board& board) { return HasLegalMove(CellsOf(board), board.columns()); }
