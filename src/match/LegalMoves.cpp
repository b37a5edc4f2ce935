#include "match/LegalMoves.h"

#include <utility>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Item.h"
#include "match/Runs.h"

std::vector<SwapMove> LegalMoves(const Board& board) {
  const int rows = board.rows();
  const int columns = board.columns();
  const std::size_t cells = static_cast<std::size_t>(rows * columns);
  // The exchange is tried on a table of colours, so the board itself is never touched.
  std::vector<int> color(cells, runs::kNone);
  std::vector<const Item*> movable(cells, nullptr);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      const Node* node = board.GetNode(i, j);
      const Item* item = node ? node->item : nullptr;
      if (!item || item->destroying) continue;
      color[i * columns + j] = runs::ColorOf(item);
      if (item->Movable()) movable[i * columns + j] = item;
    }
  auto colorAt = [&](int r, int c) {
    return r < 0 || c < 0 || r >= rows || c >= columns ? runs::kNone : color[r * columns + c];
  };
  auto makesRun = [&](int r, int c) { return runs::RunThrough(colorAt, r, c, FIND_DIRECTION::NONE, 3).size() >= 3; };

  std::vector<SwapMove> moves;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      const int here = i * columns + j;
      if (!movable[here]) continue;
      for (const SWAP_DIRECTION direction : {SWAP_DIRECTION::RIGHT, SWAP_DIRECTION::BOTTOM}) {
        const int ni = direction == SWAP_DIRECTION::BOTTOM ? i + 1 : i;
        const int nj = direction == SWAP_DIRECTION::RIGHT ? j + 1 : j;
        if (ni >= rows || nj >= columns) continue;
        const int there = ni * columns + nj;
        if (!movable[there]) continue;
        bool counts = Item::IsSpecialPair(*movable[here], *movable[there]);
        if (!counts) {
          std::swap(color[here], color[there]);
          counts = makesRun(i, j) || makesRun(ni, nj);
          std::swap(color[here], color[there]);
        }
        if (!counts) continue;
        moves.push_back({i, j, direction});
        moves.push_back({ni, nj, direction == SWAP_DIRECTION::RIGHT ? SWAP_DIRECTION::LEFT : SWAP_DIRECTION::TOP});
      }
    }
  }
  return moves;
}
