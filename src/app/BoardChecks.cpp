#include "app/BoardChecks.h"

#include <cmath>
#include <unordered_set>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Item.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

struct Cell {
  const Item* item = nullptr;
  int color = 0;
  bool matchable = false;
  bool movable = false;
};

[[nodiscard]] bool MakesRun(const std::vector<Cell>& grid, int rows, int columns, int i, int j) {
  const Cell& centre = grid[i * columns + j];
  if (!centre.item || !centre.matchable) return false;
  auto same = [&](int r, int c) {
    if (r < 0 || c < 0 || r >= rows || c >= columns) return false;
    const Cell& cell = grid[r * columns + c];
    return cell.item && cell.matchable && cell.color == centre.color;
  };
  int across = 1;
  for (int c = j - 1; same(i, c); --c) ++across;
  for (int c = j + 1; same(i, c); ++c) ++across;
  if (across >= 3) return true;
  int down = 1;
  for (int r = i - 1; same(r, j); --r) ++down;
  for (int r = i + 1; same(r, j); ++r) ++down;
  return down >= 3;
}

[[nodiscard]] bool IsSpecialPair(const Item& a, const Item& b) {
  const bool aRainbow = a.type == ITEM_TYPE::COOKIE_RAINBOW;
  const bool bRainbow = b.type == ITEM_TYPE::COOKIE_RAINBOW;
  if (aRainbow) return b.IsCookie() || Item::IsBreaker(b.type) || bRainbow;
  if (bRainbow) return a.IsCookie() || Item::IsBreaker(a.type);
  return Item::IsBreaker(a.type) && Item::IsBreaker(b.type);
}

[[nodiscard]] std::string CellName(const Node& node) {
  return "(" + std::to_string(node.i) + ", " + std::to_string(node.j) + ")";
}

}  // namespace

std::vector<SwapMove> LegalMoves(const Board& board) {
  const int rows = board.rows();
  const int columns = board.columns();
  std::vector<Cell> grid(static_cast<std::size_t>(rows * columns));
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      const Node* node = board.GetNode(i, j);
      const Item* item = node ? node->item : nullptr;
      if (!item || item->destroying) continue;
      grid[i * columns + j] = {item, item->color, item->Matchable(), item->Movable()};
    }

  std::vector<SwapMove> moves;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      Cell& here = grid[i * columns + j];
      if (!here.item || !here.movable) continue;
      for (const SWAP_DIRECTION direction : {SWAP_DIRECTION::RIGHT, SWAP_DIRECTION::BOTTOM}) {
        const int ni = direction == SWAP_DIRECTION::BOTTOM ? i + 1 : i;
        const int nj = direction == SWAP_DIRECTION::RIGHT ? j + 1 : j;
        if (ni >= rows || nj >= columns) continue;
        Cell& there = grid[ni * columns + nj];
        if (!there.item || !there.movable) continue;
        bool counts = IsSpecialPair(*here.item, *there.item);
        if (!counts) {
          std::swap(here, there);
          counts = MakesRun(grid, rows, columns, i, j) || MakesRun(grid, rows, columns, ni, nj);
          std::swap(here, there);
        }
        if (!counts) continue;
        moves.push_back({i, j, direction});
        moves.push_back({ni, nj, direction == SWAP_DIRECTION::RIGHT ? SWAP_DIRECTION::LEFT : SWAP_DIRECTION::TOP});
      }
    }
  }
  return moves;
}

bool IsBoardIdle(const Board& board) {
  return board.state == GAME_STATE::WAITING_USER_SWAP && !board.lockSwap && board.destroyingItems == 0 &&
         board.droppingItems == 0 && board.flyingItems == 0 && board.matching == 0;
}

bool IsQuiescent(const engine::Engine& engine) {
  return !std::isfinite(engine.TimeToNextEvent()) &&
         !const_cast<engine::Engine&>(engine).scheduler().HasFrameWaiters();
}

bool IsBoardSettled(const Board& board, const engine::Engine& engine) {
  if (IsBoardIdle(board)) return true;
  return board.state == GAME_STATE::OPENING_POPUP && !board.lockSwap && board.destroyingItems == 0 &&
         board.droppingItems == 0 && board.flyingItems == 0 && board.matching == 0 && IsQuiescent(engine);
}

std::string BrokenInvariant(const Board& board) {
  if (board.destroyingItems != 0) return "destroyingItems is " + std::to_string(board.destroyingItems) + ", not 0";
  if (board.droppingItems != 0) return "droppingItems is " + std::to_string(board.droppingItems) + ", not 0";
  if (board.flyingItems != 0) return "flyingItems is " + std::to_string(board.flyingItems) + ", not 0";
  if (board.matching != 0) return "matching is " + std::to_string(board.matching) + ", not 0";
  if (board.lockSwap) return "lockSwap is still up";

  std::unordered_set<const Item*> seen;
  Board& writable = const_cast<Board&>(board);
  for (const Node* node : board.nodes) {
    const Item* item = node->item;
    if (!item) {
      if (node->CanGenerateNewItem()) return "cell " + CellName(*node) + " was left empty though it can be refilled";
      continue;
    }
    if (item->node != node) return "the piece of cell " + CellName(*node) + " names another cell";
    if (!seen.insert(item).second) return "a piece stands in two cells, one of them " + CellName(*node);
    if (!item->Alive() || item->gameObject()->pendingDestroy())
      return "cell " + CellName(*node) + " holds a piece that is being removed";
    const engine::Vec3 at = item->gameObject()->localPosition;
    const engine::Vec3 home = writable.NodeLocalPosition(node->i, node->j);
    if (item->dropping || std::fabs(at.x - home.x) > 1e-3f || std::fabs(at.y - home.y) > 1e-3f)
      return "the piece of cell " + CellName(*node) + " is left in mid-air";
    if (item->Movable()) {
      for (const Node* below = node->BottomNeighbor(); below && below->CanGoThrough() && !below->item;
           below = below->BottomNeighbor())
        if (below->CanStoreItem()) return "the piece of cell " + CellName(*node) + " hangs over an empty cell";
    }
  }
  return {};
}
