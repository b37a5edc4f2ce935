/*
 * Searches a live board for exchanges that count by feeding its nodes, cell by cell, to the shared
 * search. The callback's return value steers it: true goes on to list every exchange, false ends
 * it at the first.
 */
#include "match/LegalMoves.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Item.h"
#include "match/MoveSearch_private.h"
#include "match/Runs.h"

namespace {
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
        // The default cell has no colour and no flags, so it neither joins a run nor moves.
        if (!item || item->destroying) return cell;
        cell.color = runs::ColorOf(item);
        // A piece that cannot move still keeps its colour, so a neighbour's exchange can complete
        // a run with it.
        if (item->Movable()) cell.pair = move_search::PairFlags(table, item->type);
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
