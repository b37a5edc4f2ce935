#include <algorithm>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Item.h"

namespace {

// Whether `piece` may join a run of `color` that `countedNodes` is growing.
[[nodiscard]] bool Joins(const Item* piece, int color, const Node::Run& countedNodes) {
  return piece && !piece->destroying && piece->color == color && piece->Matchable() && piece->node &&
         std::find(countedNodes.begin(), countedNodes.end(), piece) == countedNodes.end();
}

// The run through `node` grown into `run`; false when the node's piece cannot start one.
bool GrowRun(const Node& node, FIND_DIRECTION direction, int matches, Node::Run& run) {
  run.clear();
  const Item* item = node.item;
  if (!item || !item->Matchable()) return false;
  const int color = item->color;
  if (direction != FIND_DIRECTION::COLUMN) {
    node.FindMoreMatches(color, run, FIND_DIRECTION::ROW);
    if (static_cast<int>(run.size()) < matches) run.clear();
  }
  if (direction != FIND_DIRECTION::ROW) {
    node.FindMoreMatches(color, run, FIND_DIRECTION::COLUMN);
    if (static_cast<int>(run.size()) < matches) run.clear();
  }
  return true;
}

}  // namespace

// Growing from a piece lists it first, then its neighbours towards the left (or the top) by
// distance, then those towards the right (or the bottom): the walk turns back at the first piece
// that does not join, or that the run already holds.
Node::Run& Node::FindMoreMatches(int color, Run& countedNodes, FIND_DIRECTION direction) const {
  if (!Joins(item, color, countedNodes)) return countedNodes;
  countedNodes.push_back(item);
  if (direction == FIND_DIRECTION::NONE) return countedNodes;
  const bool across = direction == FIND_DIRECTION::ROW;
  for (const Node* n = across ? LeftNeighbor() : TopNeighbor(); n && Joins(n->item, color, countedNodes);
       n = across ? n->LeftNeighbor() : n->TopNeighbor())
    countedNodes.push_back(n->item);
  for (const Node* n = across ? RightNeighbor() : BottomNeighbor(); n && Joins(n->item, color, countedNodes);
       n = across ? n->RightNeighbor() : n->BottomNeighbor())
    countedNodes.push_back(n->item);
  return countedNodes;
}

std::optional<Node::Run> Node::FindMatches(FIND_DIRECTION direction, int matches) const {
  Run run;
  if (!GrowRun(*this, direction, matches, run)) return std::nullopt;
  return run;
}

// Every cell that lies in a run yields the run, listed from that cell, in row-major order of the
// cells. The same walk as FindMatches, over a table of which colour each cell offers to a run, so
// the cells without a run cost a look at their neighbours only.
std::vector<Board::Run> Board::GetMatches(FIND_DIRECTION direction, int matches) const {
  const int rowCount = rows_;
  const int columnCount = columns_;
  constexpr int kNoRun = -1;
  std::vector<int>& key = matchKeys_;
  key.assign(static_cast<std::size_t>(rowCount * columnCount), kNoRun);
  for (int k = 0; k < rowCount * columnCount && k < static_cast<int>(nodes.size()); ++k) {
    const Item* piece = nodes[k] ? nodes[k]->item : nullptr;
    if (piece && !piece->destroying && piece->Matchable() && piece->node) key[k] = piece->color;
  }

  std::vector<Run> runs;
  if (matches <= 0) {
    // Every piece then starts a run, empty or not; the table below only finds real runs.
    for (int i = 0; i < rowCount; ++i)
      for (int j = 0; j < columnCount; ++j)
        if (const Node* node = GetNode(i, j))
          if (std::optional<Run> run = node->FindMatches(direction, matches)) runs.push_back(std::move(*run));
    return runs;
  }
  for (int i = 0; i < rowCount; ++i) {
    for (int j = 0; j < columnCount; ++j) {
      const Node* node = GetNode(i, j);
      if (!node || !node->item || !node->item->Matchable()) continue;
      const int here = i * columnCount + j;
      const int color = node->item->color;
      if (key[here] != color) continue;  // a piece being destroyed starts an empty run
      int left = j, right = j, top = i, bottom = i;
      while (left > 0 && key[here - (j - left) - 1] == color) --left;
      while (right + 1 < columnCount && key[here + (right - j) + 1] == color) ++right;
      while (top > 0 && key[(top - 1) * columnCount + j] == color) --top;
      while (bottom + 1 < rowCount && key[(bottom + 1) * columnCount + j] == color) ++bottom;
      const bool rowRun = direction != FIND_DIRECTION::COLUMN && right - left + 1 >= matches;
      const bool columnRun = direction != FIND_DIRECTION::ROW && !rowRun && bottom - top + 1 >= matches;
      if (!rowRun && !columnRun) continue;
      Run& run = runs.emplace_back();
      run.push_back(node->item);
      if (rowRun) {
        for (int c = j - 1; c >= left; --c) run.push_back(nodes[i * columnCount + c]->item);
        for (int c = j + 1; c <= right; ++c) run.push_back(nodes[i * columnCount + c]->item);
      } else {
        for (int r = i - 1; r >= top; --r) run.push_back(nodes[r * columnCount + j]->item);
        for (int r = i + 1; r <= bottom; ++r) run.push_back(nodes[r * columnCount + j]->item);
      }
    }
  }
  return runs;
}
