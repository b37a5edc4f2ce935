#include "match/LegalMoves.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/Board.h"
#include "board/Cage.h"
#include "board/Node.h"
#include "content/Item.h"
#include "match/MoveSearch_private.h"
#include "match/Runs.h"

namespace {
// The search reads each cell as runs::ColorOf and Item::Movable do, with one look at the piece's
// type for both.
template <class Found>
void SearchBoard(const Board& board, const Found& found) {
  const std::uint8_t* table = move_search::TypeFlagTable();
  const std::vector<Node*>& nodes = board.nodes;
  move_search::Search(
      board.rows(), board.columns(),
      [&](int k) {
        move_search::SearchCell cell;
        const Node* node = static_cast<std::size_t>(k) < nodes.size() ? nodes[static_cast<std::size_t>(k)] : nullptr;
        const Item* item = node ? node->item : nullptr;
        if (!item || item->destroying) return cell;
        const std::uint8_t flags = move_search::FlagsOf(table, item->type);
        const Node* home = item->node;
        if (home && (flags & move_search::kMatchable)) cell.color = item->color;
        const bool caged = home && home->cage && home->cage->type == CAGE_TYPE::CAGE_1;
        if ((flags & move_search::kMovableType) && !caged) cell.pair = move_search::PairFlags(table, item->type);
        return cell;
      },
      found);
}
}  // namespace

void LegalMoves(const Board& board, std::vector<SwapMove>& moves) {
  moves.clear();
  SearchBoard(board, [&moves](const SwapMove& move) {
    move_search::ListBothEnds(moves, move);
    return true;
  });
}

std::vector<SwapMove> LegalMoves(const Board& board) {
  std::vector<SwapMove> moves;
  LegalMoves(board, moves);
  return moves;
}

bool HasLegalMove(const Board& board) {
  bool any = false;
  SearchBoard(board, [&any](const SwapMove&) {
    any = true;
    return false;
  });
  return any;
}
