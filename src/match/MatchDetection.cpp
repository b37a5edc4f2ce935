#include <algorithm>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Item.h"
#include "match/Runs.h"

int runs::ColorOf(const Item* piece) {
  return piece && !piece->destroying && piece->node && piece->Matchable() ? piece->color : kNone;
}

// An item the run already holds stops the walk, as a cell of another colour would.
Node::Run& Node::FindMoreMatches(int color, Run& countedNodes, FIND_DIRECTION direction) const {
  auto colorAt = [&](int r, int c) {
    const Node* cell = board->GetNode(r, c);
    const Item* piece = cell ? cell->item : nullptr;
    if (std::find(countedNodes.begin(), countedNodes.end(), piece) != countedNodes.end()) return runs::kNone;
    return runs::ColorOf(piece);
  };
  if (direction == FIND_DIRECTION::NONE) {
    if (color != runs::kNone && colorAt(i, j) == color) countedNodes.push_back(item);
    return countedNodes;
  }
  const runs::Line line = runs::LineThrough(colorAt, i, j, color, direction == FIND_DIRECTION::ROW);
  runs::ForEachInRunOrder(line, i, j, [&](int r, int c) { countedNodes.push_back(board->GetNode(r, c)->item); });
  return countedNodes;
}

std::optional<Node::Run> Node::FindMatches(FIND_DIRECTION direction, int matches) const {
  if (!item || !item->Matchable()) return std::nullopt;
  auto colorAt = [this](int r, int c) {
    const Node* cell = board->GetNode(r, c);
    return runs::ColorOf(cell ? cell->item : nullptr);
  };
  const runs::Line line = runs::RunThrough(colorAt, i, j, direction, matches);
  Run run;
  run.reserve(static_cast<std::size_t>(line.size()));
  runs::ForEachInRunOrder(line, i, j, [&](int r, int c) { run.push_back(board->GetNode(r, c)->item); });
  return run;
}

const int* Board::FillMatchKeys() const {
  // A border of cells that offer nothing around the grid, so the walk needs no bounds checks.
  const int stride = columns_ + 2;
  matchKeys_.assign(static_cast<std::size_t>((rows_ + 2) * stride), runs::kNone);
  for (int k = 0; k < rows_ * columns_ && k < static_cast<int>(nodes.size()); ++k)
    matchKeys_[(k / columns_ + 1) * stride + k % columns_ + 1] = runs::ColorOf(nodes[k] ? nodes[k]->item : nullptr);
  return matchKeys_.data() + stride + 1;
}

namespace {

// Calls `visit(i, j, line)` for every cell that lies in a run, in row-major order, until it
// returns false.
template <class Visit>
void ForEachRun(const Board& board, const int* keys, FIND_DIRECTION direction, int matches, const Visit& visit) {
  const int stride = board.columns() + 2;
  auto colorAt = [keys, stride](int r, int c) { return keys[r * stride + c]; };
  for (int i = 0; i < board.rows(); ++i) {
    for (int j = 0; j < board.columns(); ++j) {
      if (colorAt(i, j) == runs::kNone) {
        // A piece that offers no colour starts only the empty run, which a positive length drops.
        if (matches > 0) continue;
        const Node* node = board.GetNode(i, j);
        if (!node || !node->item || !node->item->Matchable()) continue;
      }
      const runs::Line line = runs::RunThrough(colorAt, i, j, direction, matches);
      if (line.size() >= matches && !visit(i, j, line)) return;
    }
  }
}

}  // namespace

// Every cell that lies in a run yields the run, listed from that cell, in row-major order of the
// cells.
std::vector<Board::Run> Board::GetMatches(FIND_DIRECTION direction, int matches) const {
  std::vector<Run> found;
  ForEachRun(*this, FillMatchKeys(), direction, matches, [&](int i, int j, const runs::Line& line) {
    Run& run = found.emplace_back();
    run.reserve(static_cast<std::size_t>(line.size()));
    runs::ForEachInRunOrder(line, i, j, [&](int r, int c) { run.push_back(nodes[r * columns_ + c]->item); });
    return true;
  });
  return found;
}

bool Board::HasMatches(FIND_DIRECTION direction, int matches) const {
  bool any = false;
  ForEachRun(*this, FillMatchKeys(), direction, matches, [&](int, int, const runs::Line&) {
    any = true;
    return false;
  });
  return any;
}
