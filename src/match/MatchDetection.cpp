#include <algorithm>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Item.h"

namespace {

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

Node::Run& Node::FindMoreMatches(int color, Run& countedNodes, FIND_DIRECTION direction) const {
  Item* piece = item;
  if (!piece || piece->destroying || piece->color != color || !piece->Matchable() || !piece->node) return countedNodes;
  if (std::find(countedNodes.begin(), countedNodes.end(), piece) != countedNodes.end()) return countedNodes;
  countedNodes.push_back(piece);
  if (direction == FIND_DIRECTION::ROW) {
    if (const Node* left = LeftNeighbor()) left->FindMoreMatches(color, countedNodes, direction);
    if (const Node* right = RightNeighbor()) right->FindMoreMatches(color, countedNodes, direction);
  } else if (direction == FIND_DIRECTION::COLUMN) {
    if (const Node* top = TopNeighbor()) top->FindMoreMatches(color, countedNodes, direction);
    if (const Node* bottom = BottomNeighbor()) bottom->FindMoreMatches(color, countedNodes, direction);
  }
  return countedNodes;
}

std::optional<Node::Run> Node::FindMatches(FIND_DIRECTION direction, int matches) const {
  Run run;
  if (!GrowRun(*this, direction, matches, run)) return std::nullopt;
  return run;
}

std::vector<Board::Run> Board::GetMatches(FIND_DIRECTION direction, int matches) const {
  std::vector<Run> runs;
  Run scratch;
  scratch.reserve(16);
  const int rowCount = rows_;
  const int columnCount = columns_;
  for (int i = 0; i < rowCount; ++i)
    for (int j = 0; j < columnCount; ++j)
      if (const Node* node = GetNode(i, j);
          node && GrowRun(*node, direction, matches, scratch) && static_cast<int>(scratch.size()) >= matches)
        runs.push_back(scratch);
  return runs;
}
