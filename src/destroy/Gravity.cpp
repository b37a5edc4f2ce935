/*
 * Refills the board after pieces vanish and animates the fall. Board::Drop first moves pieces
 * between cells: straight down, then new ones from above, then diagonally into holes still open,
 * repeating the first two steps after each diagonal move. The tweens start last, so the cells
 * already hold the new layout while the pictures still travel. Move leaves the way round corners
 * in a piece's dropPath, and Item::Drop follows it or heads straight for the piece's cell.
 * droppingItems counts the running falls, so each start needs one completion or stop.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "board/Board.h"
#include "board/Node.h"
#include "board/Tile.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "content/ItemTypes.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Tween.h"

namespace {

constexpr const char* kFallTween = "Fall";
// Pieces rest at order 3 of the "Item" layer. One slipping sideways past the corner of a cell
// passes under what stands there (chocolate, a caged piece), not over it.
constexpr int kRestingOrder = 3;
constexpr int kSlidingOrder = 2;

// Only between those two, so an order another rule gave the piece (a climbing gingerbread's) stays.
void SetSliding(Item& piece, bool sliding) {
  engine::SpriteRenderer* sprite = piece.spriteRenderer;
  if (!sprite || sprite->sortingOrder != (sliding ? kRestingOrder : kSlidingOrder)) return;
  sprite->sortingOrder = sliding ? kSlidingOrder : kRestingOrder;
}

[[nodiscard]] bool Near(engine::Vec3 a, engine::Vec3 b) {
  return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
}

// The piece moves to another cell at once; its picture follows when its fall starts.
void Reassign(Item* piece, Node* from, Node* to) {
  // `to` must be empty and must not be `from`: a former piece would lose its cell, and clearing
  // from->item last would empty the cell just filled.
  to->item = piece;
  piece->gameObject()->SetParent(to->gameObject(), true);
  piece->node = to;
  from->item = nullptr;
}

}  // namespace

bool Node::CanGoThrough() const { return tile && tile->type != TILE_TYPE::NONE; }

// A new piece has to come straight down, so each cell above must be passable and free of immovable
// pieces; gaps in the grid are skipped. With an immovable piece in row 1, row 3 gets nothing this
// way and depends on a diagonal source.
bool Node::CanGenerateNewItem() const {
  if (!CanStoreItem()) return false;
  for (int r = i - 1; r >= 0; --r) {
    const Node* above = board->GetNode(r, j);
    if (!above) continue;
    if (!above->CanGoThrough() || (above->item && !above->item->Movable())) return false;
  }
  return true;
}

// The walks branch up-left and up-right at every empty cell, so answers are remembered for the
// length of one query: without that a tall empty region costs three to the power of its height.
Node* Node::SourceOf(std::vector<int>& memo) const {
  // The memo holds 0 for a cell not yet asked, -1 for no source, and otherwise the source's order
  // plus one, so order 0 is stored as 1 and cannot be taken for unasked.
  const int order = OrderOnBoard();
  if (memo[order] != 0) return memo[order] < 0 ? nullptr : board->nodes[memo[order] - 1];
  Node* answer = nullptr;
  // A piece directly above is not accepted as a source, since straight falls are the work of
  // SetDropTargets; an empty cell above only passes on its own source.
  const Node* top = TopNeighbor();
  if (top && !top->item && top->CanGoThrough()) answer = top->SourceOf(memo);
  // Up-left is tried before up-right and the first answer stands; AppendMovePath relies on this
  // order.
  for (Node* side : {TopLeftNeighbor(), TopRightNeighbor()}) {
    if (answer || !side) continue;
    if (!side->item && side->CanGoThrough())
      answer = side->SourceOf(memo);
    else if (side->item && side->item->Movable())
      answer = side;
  }
  memo[order] = answer ? answer->OrderOnBoard() + 1 : -1;
  return answer;
}

Node* Node::GetSourceNode() const {
  // Answers hold only while no piece moves, so each query starts from zeros. GetMovePath shares
  // this buffer.
  std::fill(board->sourceMemo.begin(), board->sourceMemo.end(), 0);
  return SourceOf(board->sourceMemo);
}

// Repeats the choices of SourceOf in the same order, or the path would lead to another source than
// the one Move takes. Points run from the hole upward and leave the source cell out: for a hole at
// row 3, column 2, fed through the empty cell above it by a piece at row 1, column 1, they are
// (3,2) and (2,2).
void Node::AppendMovePath(std::vector<engine::Vec3>& path, std::vector<int>& memo) const {
  path.push_back(board->NodeLocalPosition(i, j));
  auto feeds = [&memo](const Node* n) { return n && !n->item && n->CanGoThrough() && n->SourceOf(memo); };
  const Node* top = TopNeighbor();
  const Node* topLeft = TopLeftNeighbor();
  const Node* topRight = TopRightNeighbor();
  if (feeds(top))
    top->AppendMovePath(path, memo);
  else if (feeds(topLeft))
    topLeft->AppendMovePath(path, memo);
  else if (topLeft && topLeft->item && topLeft->item->Movable())
    return;
  else if (feeds(topRight))
    topRight->AppendMovePath(path, memo);
}

std::vector<engine::Vec3> Node::GetMovePath() const {
  std::fill(board->sourceMemo.begin(), board->sourceMemo.end(), 0);
  std::vector<engine::Vec3> path;
  AppendMovePath(path, board->sourceMemo);
  return path;
}

void Node::GenerateRandomCookie() { InstantiateItem(LevelLoader::instance->RandomCookie()); }

void Node::GenerateRandomGingerbread() {
  const ITEM_TYPE cookie = LevelLoader::instance->RandomCookie();
  // Only the colour of the drawn cookie is used; a draw that is not a plain cookie leaves the cell
  // as it was.
  if (Item::IsCookie(cookie)) InstantiateItem(Item::GingerbreadOfColor(Item::ColorOf(cookie)));
}

void Node::GenerateRandomRockCandy() {
  const ITEM_TYPE cookie = LevelLoader::instance->RandomCookie();
  if (Item::IsCookie(cookie)) InstantiateItem(Item::RockCandyOfColor(Item::ColorOf(cookie)));
}

// Returns null and leaves `item` unchanged when the type has no template or the instance cannot be
// made. Otherwise `item` is overwritten without removing a former piece, so the cell should be
// empty beforehand.
Item* Node::InstantiateItem(ITEM_TYPE type) {
  const std::string& path = TemplatePathOf(type);
  if (path.empty()) return nullptr;
  engine::GameObject* object = engine::Instantiate(path, gameObject());
  if (!object) return nullptr;
  object->name = "Item";
  object->localPosition = board->NodeLocalPosition(i, j);
  Item* piece = object->GetComponent<Item>();
  if (!piece) piece = object->AddComponent<Item>();
  piece->node = this;
  piece->board = board;
  piece->type = type;
  piece->color = Item::ColorOf(type);
  if (!piece->spriteRenderer) piece->spriteRenderer = object->GetComponent<engine::SpriteRenderer>();
  if (piece->spriteRenderer) piece->spriteRenderer->worldClip = board->PieceArea();
  item = piece;
  return piece;
}

void Board::Drop() {
  SetDropTargets();
  GenerateNewItems(true, {0, 0, 0});
  Move();
  DropItems();
}

void Board::SetDropTargets() {
  for (int j = 0; j < columns_; ++j) {
    // Bottom up, so a lower piece has left before the one above it looks down. With pieces in rows
    // 0 and 1 over empty rows 2 to 4, row 1 goes to row 4 and then row 0 to row 3.
    for (int i = rows_ - 1; i >= 0; --i) {
      Node* node = GetNode(i, j);
      if (!node || !node->item || !node->item->Movable()) continue;
      Node* below = node->BottomNeighbor();
      if (!below || !below->CanGoThrough() || below->item) continue;
      Node* target = below;
      for (int k = i + 2; k < rows_; ++k) {
        Node* further = GetNode(k, j);
        if (!further) continue;
        if (!further->item && further->CanStoreItem()) {
          target = further;
          continue;
        }
        if (!further->CanGoThrough()) break;
        if (further->item && !further->item->Movable()) break;
      }
      // The first cell below was checked only for passage; if it cannot hold a piece and no cell
      // further down could, the piece stays.
      if (!target->item && target->CanStoreItem()) Reassign(node->item, node, target);
    }
  }
}

void Board::GenerateNewItems(bool IsDrop, engine::Vec3 pos) {
  const LevelLoader& level = *LevelLoader::instance;
  engine::Random& random = engine::Engine::Get().random();
  bool madeMarshmallow = false;
  const bool fromReference = !(pos == engine::Vec3(0, 0, 0));
  for (int j = 0; j < columns_; ++j) {
    int deepest = -1;
    for (int i = rows_ - 1; i >= 0; --i) {
      Node* node = GetNode(i, j);
      if (!node || node->item || !node->CanGenerateNewItem()) continue;

      bool collectibleAllowed = false;
      if (i == 0) {
        const std::optional<std::vector<ITEM_TYPE>> candidates = CheckGenerateCollectible();
        const std::vector<int>& markers = level.collectibleGenerateMarkers;
        collectibleAllowed = candidates && !candidates->empty() &&
                             (markers.empty() || std::find(markers.begin(), markers.end(), j) != markers.end());
      }
      const bool marshmallowAllowed = CheckGenerateMarshmallow();

      engine::Vec3 spawn;
      if (fromReference) {
        spawn = pos + engine::Vec3(0, NodeSize(), 0);
      } else {
        // Rows are visited from the bottom, so this keeps the first row filled in the column and
        // the whole batch is lifted by one distance. With rows 0 to 2 empty and no pass-through
        // cells on top, each piece starts three cells above its home; each leading pass-through
        // cell takes one off.
        deepest = std::max(deepest, i);
        int passThrough = 0;
        for (int r = 0; r < rows_; ++r) {
          const Node* cell = GetNode(r, j);
          if (!cell || !cell->tile || cell->tile->type != TILE_TYPE::PASS_THROUGH) break;
          ++passThrough;
        }
        spawn = NodeLocalPosition(i, j) + engine::Vec3(0, static_cast<float>(deepest + 1 - passThrough) * NodeSize(), 0);
      }

      ITEM_TYPE type = ITEM_TYPE::COOKIE_RAMDOM;
      if (collectibleAllowed && random.Range(0, 2) == 1) {
        const std::vector<ITEM_TYPE> candidates = CheckGenerateCollectible().value_or(std::vector<ITEM_TYPE>{});
        if (!candidates.empty()) type = candidates[random.Range(0, static_cast<int>(candidates.size()))];
      } else if (marshmallowAllowed && !madeMarshmallow && random.Range(0, 2) == 1) {
        type = ITEM_TYPE::MARSHMALLOW;
        // At most one marshmallow per call, though Move calls again after each diagonal move.
        madeMarshmallow = true;
      }
      node->GenerateItem(type);

      if (!node->item) continue;
      engine::GameObject* object = node->item->gameObject();
      if (!IsDrop)
        object->localPosition = NodeLocalPosition(i, j);
      else if (fromReference)
        object->SetPosition(spawn);
      else
        object->localPosition = spawn;
    }
  }
}

void Board::Move() {
  for (int i = rows_ - 1; i >= 0; --i) {
    for (int j = 0; j < columns_; ++j) {
      Node* node = GetNode(i, j);
      if (!node || node->item || !node->CanStoreItem()) continue;
      Node* source = node->GetSourceNode();
      if (!source) continue;
      const engine::Vec3 spawn = ColumnFirstItemPosition(0, source->j);
      // Must come before Reassign, which empties the source cell this walk looks for.
      std::vector<engine::Vec3> path = node->GetMovePath();
      Item* piece = source->item;
      const engine::Vec3 sourcePosition = NodeLocalPosition(source->i, source->j);
      // A picture not yet at the source cell has an earlier fall still to show, so the source
      // joins the path as a corner to pass. The list runs from the hole upward until it is
      // reversed below.
      if (!Near(piece->gameObject()->localPosition, sourcePosition)) path.push_back(sourcePosition);
      Reassign(piece, source, node);
      if (path.size() >= 2) {
        std::reverse(path.begin(), path.end());
        piece->dropPath = std::move(path);
      }
      // The source cell is now empty, so its column closes up and refills before the next hole is
      // examined; otherwise that hole would be searched against an outdated layout.
      SetDropTargets();
      GenerateNewItems(true, spawn);
    }
  }
}

void Board::DropItems() {
  for (int j = 0; j < columns_; ++j)
    for (int i = rows_ - 1; i >= 0; --i)
      if (Node* node = GetNode(i, j); node && node->item) node->item->Drop();
}

Item* Board::GetUpperItem(const Node* node) const {
  const Node* current = node;
  while (current) {
    const Node* top = current->TopNeighbor();
    if (!top) return nullptr;
    if (!top->tile || top->tile->NoTile()) {
      current = top;
      continue;
    }
    // When the cell above has no movable piece, the answer is the piece of the last cell reached,
    // which is the given node's own unless tileless cells were crossed.
    return top->item && top->item->Movable() ? top->item : current->item;
  }
  return nullptr;
}

// No value means collectibles are not a target or the board has reached its maximum; an empty list
// means none is missing from the board.
std::optional<std::vector<ITEM_TYPE>> Board::CheckGenerateCollectible() const {
  const LevelLoader& level = *LevelLoader::instance;
  if (!level.HasTarget(TARGET_TYPE::COLLECTIBLE)) return std::nullopt;
  if (CollectibleOnBoard(0) >= level.collectibleMaxOnBoard) return std::nullopt;
  std::vector<ITEM_TYPE> candidates;
  const TARGET_TYPE types[4] = {level.target1Type, level.target2Type, level.target3Type, level.target4Type};
  const int left[4] = {target1Left, target2Left, target3Left, target4Left};
  const int colors[4] = {level.target1Color, level.target2Color, level.target3Color, level.target4Color};
  for (int slot = 0; slot < 4; ++slot) {
    if (types[slot] != TARGET_TYPE::COLLECTIBLE) continue;
    const int missing = left[slot] - CollectibleOnBoard(colors[slot]);
    // One entry per missing piece weights the later draw: 3 left with 1 on the board adds 2
    // entries, and a negative count adds none.
    for (int k = 0; k < missing; ++k) candidates.push_back(ColorToCollectible(colors[slot]));
  }
  return candidates;
}

bool Board::CheckGenerateMarshmallow() const {
  const LevelLoader& level = *LevelLoader::instance;
  if (!level.HasTarget(TARGET_TYPE::MARSHMALLOW)) return false;
  int remaining = 0;
  if (level.target1Type == TARGET_TYPE::MARSHMALLOW) remaining += target1Left;
  if (level.target2Type == TARGET_TYPE::MARSHMALLOW) remaining += target2Left;
  if (level.target3Type == TARGET_TYPE::MARSHMALLOW) remaining += target3Left;
  if (level.target4Type == TARGET_TYPE::MARSHMALLOW) remaining += target4Left;
  // With 5 still to collect and an allowance of 2, a board holding 6 may get another and a board
  // holding 7 may not.
  return level.marshmallowMoreThanTarget + remaining > MarshmallowOnBoard();
}

void Item::Drop() {
  engine::GameObject* object = gameObject();
  if (dropping) {
    // A piece reassigned while it falls (a cell below it emptied meanwhile) must fall on to its
    // new cell; the running fall would leave it short.
    const engine::Vec3 home = node ? board->NodeLocalPosition(node->i, node->j) : fallEnd;
    if (Near(home, fallEnd)) return;
    engine::Tweens::Stop(object, kFallTween);
    // The fall started below is counted afresh, so the stopped one is taken off here.
    board->droppingItems -= 1;
    dropping = false;
    // A path that leads elsewhere belongs to the fall just stopped.
    if (!dropPath.empty() && !Near(dropPath.back(), home)) dropPath.clear();
  }
  dropping = true;
  const float cell = Board::NodeSize();
  if (dropPath.size() >= 2) {
    const float secondsPerCell = Configure::instance->dropTime;
    board->droppingItems += 1;
    const float y0 = object->localPosition.y;
    // A piece still in its source cell stands diagonally above the path's first cell and steps
    // straight down to it; lifting the path in that column would first carry it sideways across
    // the cell above, which is the very cell that could not feed the hole (often an obstacle).
    // Only a piece higher up in the path's own column is met by a lifted path.
    if (std::fabs(object->localPosition.x - dropPath.front().x) <= 0.1f) {
      // Adds one point per cell up to the picture's height: from two cells above the first point,
      // the gap goes 2, 1, 0 and two points are put in front.
      float gap = y0 - dropPath.front().y;
      while (gap > 0.1f) {
        gap -= cell;
        dropPath.insert(dropPath.begin(), dropPath.front() + engine::Vec3(0, cell, 0));
      }
    }
    SetSliding(*this, true);
    // Only height counts for the duration, sideways steps cost nothing extra: three rows down at
    // 0.1 seconds a cell take 0.3 seconds.
    const float time = (y0 - dropPath.back().y) / cell * secondsPerCell;
    fallEnd = dropPath.back();
    engine::Tweens::MoveAlong(object, dropPath,
                              {.time = time, .ease = engine::Ease::LINEAR, .local = true, .name = kFallTween,
                               .onComplete = [this] { OnCompleteDrop(); }});
    return;
  }
  if (!node) {
    dropping = false;
    return;
  }
  const engine::Vec3 target = board->NodeLocalPosition(node->i, node->j);
  const engine::Vec3 at = object->localPosition;
  if (std::fabs(at.x - target.x) <= 0.1f && std::fabs(at.y - target.y) <= 0.1f) {
    dropping = false;
    return;
  }
  // Counted only now that a tween really starts; the early exits above lower `dropping` without
  // touching the count.
  board->droppingItems += 1;
  SetSliding(*this, std::fabs(at.x - target.x) > 0.1f);
  // Read only for a piece that falls: most pieces asked to drop are already home.
  const float time = (at.y - target.y) / cell * Configure::instance->dropTime;
  fallEnd = target;
  engine::Tweens::MoveTo(object, target,
                         {.time = time, .ease = engine::Ease::LINEAR, .local = true, .name = kFallTween,
                          .onComplete = [this] { OnCompleteDrop(); }});
}

void Item::OnCompleteDrop() {
  // Guards the count: without a fall in progress nothing may be taken off droppingItems.
  if (!dropping) return;
  board->port().Sound("drop");
  dropPath.clear();
  board->droppingItems -= 1;
  dropping = false;
  SetSliding(*this, false);
}
