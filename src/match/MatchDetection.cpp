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
  Run run;
  runs::ForEachInRunOrder(runs::RunThrough(colorAt, i, j, direction, matches), i, j,
                          [&](int r, int c) { run.push_back(board->GetNode(r, c)->item); });
  return run;
}

// Every cell that lies in a run yields the run, listed from that cell, in row-major order of the
// cells. The walk reads a table of the colour each cell offers, filled once per call.
std::vector<Board::Run> Board::GetMatches(FIND_DIRECTION direction, int matches) const {
  const int rowCount = rows_;
  const int columnCount = columns_;
  // A border of cells that offer nothing around the grid, so the walk needs no bounds checks.
  const int stride = columnCount + 2;
  std::vector<int>& key = matchKeys_;
  key.assign(static_cast<std::size_t>((rowCount + 2) * stride), runs::kNone);
  for (int k = 0; k < rowCount * columnCount && k < static_cast<int>(nodes.size()); ++k)
    key[(k / columnCount + 1) * stride + k % columnCount + 1] = runs::ColorOf(nodes[k] ? nodes[k]->item : nullptr);
  const int* const keys = key.data() + stride + 1;
  auto colorAt = [keys, stride](int r, int c) { return keys[r * stride + c]; };

  std::vector<Run> found;
  for (int i = 0; i < rowCount; ++i) {
    for (int j = 0; j < columnCount; ++j) {
      if (colorAt(i, j) == runs::kNone) {
        // A piece that offers no colour starts only the empty run, which a positive length drops.
        if (matches > 0) continue;
        const Node* node = GetNode(i, j);
        if (!node || !node->item || !node->item->Matchable()) continue;
      }
      const runs::Line line = runs::RunThrough(colorAt, i, j, direction, matches);
      if (line.size() < matches) continue;
      Run& run = found.emplace_back();
      runs::ForEachInRunOrder(line, i, j, [&](int r, int c) { run.push_back(nodes[r * columnCount + c]->item); });
    }
  }
  return found;
}
