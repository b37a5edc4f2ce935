/*
 * Turns the loaded level into a playable grid and converts between cells, world and screen. Awake
 * makes the board usable on its own and Start does the building: counters are copied from the
 * level, nodes are created row by row, then each layer is hung on the finished nodes. The layer
 * passes find their data by a node's order, so the node list and the grid size must be set before
 * them. Borders, start boosters and the match repair follow once the grid is filled.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "board/Board.h"
#include "board/BoardRecorder.h"
#include "board/Cage.h"
#include "board/Node.h"
#include "board/Tile.h"
#include "board/Waffle.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"


namespace {

// Layer value of a cell; a list shorter than the grid reads as nothing there.
template <class Kind>
[[nodiscard]] Kind LayerAt(const std::vector<Kind>& layer, int order) {
  return order >= 0 && order < static_cast<int>(layer.size()) ? layer[order] : Kind{};
}

// A layer object under a cell, at the cell's place; nullptr when the template is missing.
engine::GameObject* PlaceLayer(Board& board, Node& node, const std::string& path, const char* name,
                               engine::Vec3 offset = {}) {
  // The node objects are not moved to their cells here, so the layer object carries the cell's
  // whole offset from the board itself.
  engine::GameObject* object = engine::Instantiate(path, node.gameObject());
  if (!object) return nullptr;
  object->name = name;
  object->localPosition = board.NodeLocalPosition(node.i, node.j) + offset;
  return object;
}

// Uses the component the template already carries and adds one only when it has none. Null passes
// through, so callers can chain this on PlaceLayer and test once.
template <class Layer>
Layer* LayerComponent(engine::GameObject* object) {
  if (!object) return nullptr;
  if (Layer* layer = object->GetComponent<Layer>()) return layer;
  return object->AddComponent<Layer>();
}

}  // namespace

void Board::Awake() {
  // Installed first so that port() has something to dereference before a screen gives its own.
  port_ = std::make_unique<BoardRecorder>();
  Instance.Claim(this, InstanceScope::SCREEN);
  // A loader still at level 0 loads here, before Start reads moves, targets and layers from it.
  if (LevelLoader::instance && LevelLoader::instance->level == 0) LevelLoader::instance->LoadLevel(true);
}

void Board::SetPort(std::unique_ptr<BoardPort> port) {
  // Null is ignored and the current port stays, which keeps port() valid.
  if (port) port_ = std::move(port);
}

void Board::Start() {
  const LevelLoader& level = *LevelLoader::instance;
  state = GAME_STATE::PREPARING_LEVEL;
  moveLeft = level.moves;
  // A slot of no known type counts nothing down, so it must not hold the level open.
  const auto amountOf = [](TARGET_TYPE type, int amount) { return type == TARGET_TYPE::NONE ? 0 : amount; };
  target1Left = amountOf(level.target1Type, level.target1Amount);
  target2Left = amountOf(level.target2Type, level.target2Amount);
  target3Left = amountOf(level.target3Type, level.target3Amount);
  target4Left = amountOf(level.target4Type, level.target4Amount);
  GenerateBoard();
  GenerateTileBorder();
  BeginBooster();
  GenerateNoMatches();
  // Input stays shut until the routine started here sets WAITING_USER_SWAP, after the target
  // notice has closed.
  TargetPopup();
}

// Centres the grid on the board's origin: 9 columns and 8 rows put cell (0, 0) at x = -3.8, y =
// 3.325.
engine::Vec3 Board::CalculateFirstNodePosition() const {
  return {(static_cast<float>(columns_ - 1) * NodeSize()) * -0.5f, (static_cast<float>(rows_ - 1) * NodeSize()) * 0.5f,
          0};
}

engine::Vec3 Board::NodeLocalPosition(int i, int j) {
  // A zero vector means not computed yet, so the first call must come after rows_ and columns_ are
  // set.
  if (firstNodePosition == engine::Vec3()) firstNodePosition = CalculateFirstNodePosition();
  return {firstNodePosition.x + static_cast<float>(j) * NodeSize(),
          firstNodePosition.y - static_cast<float>(i) * NodeSize(), 0};
}

// Searches downwards from row i and returns a world position, unlike NodeLocalPosition; a column
// without pieces gives the zero vector.
engine::Vec3 Board::ColumnFirstItemPosition(int i, int j) const {
  for (int row = i; row < rows_; ++row) {
    const Node* node = GetNode(row, j);
    if (node && node->item) return node->item->gameObject()->position();
  }
  return {};
}

// Cell positions are centres, so the corner lies half a cell further out: for 9 by 8 it is
// (-4.275, -3.8) locally, with a size of 8.55 by 7.6. Only the corner goes through the transform,
// so the size assumes an unscaled board.
engine::Rect Board::PieceArea() const {
  const float half = NodeSize() * 0.5f;
  const engine::Vec3 first = CalculateFirstNodePosition();
  const engine::Vec3 bottomLeft =
      gameObject()->TransformPoint({first.x - half, first.y - static_cast<float>(rows_ - 1) * NodeSize() - half, 0});
  return {bottomLeft.x, bottomLeft.y, static_cast<float>(columns_) * NodeSize(), static_cast<float>(rows_) * NodeSize()};
}

void Board::LateUpdate() {
  const engine::Vec3 at = gameObject()->position();
  // Spares a walk over every piece in frames where the board has not moved.
  if (at == clippedAt_) return;
  clippedAt_ = at;
  const engine::Rect area = PieceArea();
  for (Node* node : nodes)
    if (node && node->item && node->item->spriteRenderer) node->item->spriteRenderer->worldClip = area;
}

Item* Board::ItemAtScreen(engine::Vec2 screen) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  const engine::Vec3 local = gameObject()->InverseTransformPoint(camera->ScreenToWorldPoint(screen));
  const engine::Vec3 first = NodeLocalPosition(0, 0);
  // Rounds to the nearest centre. It must be floor, as a cast cuts towards zero: with 9 columns, x
  // = -4.4 gives -0.13, which floor makes -1 (off the grid) and a cast would make column 0.
  const int j = static_cast<int>(std::floor((local.x - first.x) / NodeSize() + 0.5f));
  // Rows count downwards while y grows upwards, hence the reversed subtraction.
  const int i = static_cast<int>(std::floor((first.y - local.y) / NodeSize() + 0.5f));
  const Node* node = GetNode(i, j);
  Item* piece = node ? node->item : nullptr;
  return piece && piece->isActiveAndEnabled() ? piece : nullptr;
}

// Empty cells stay in the list as nullptr, so an index is still a NodeOrder and callers must test
// each entry.
std::vector<Item*> Board::GetListItems() const {
  std::vector<Item*> items;
  items.reserve(nodes.size());
  for (const Node* node : nodes) items.push_back(node ? node->item : nullptr);
  return items;
}

void Board::GenerateBoard() {
  const LevelLoader& level = *LevelLoader::instance;
  rows_ = level.row;
  columns_ = level.column;
  sourceMemo.assign(static_cast<std::size_t>(rows_ * columns_), 0);
  nodes.clear();
  nodes.reserve(static_cast<std::size_t>(rows_ * columns_));
  for (int i = 0; i < rows_; ++i) {
    for (int j = 0; j < columns_; ++j) {
      engine::GameObject* object = engine::Instantiate(Configure::NodePrefab(), gameObject());
      // The grid cannot have holes in its list, so a missing template still gives a bare cell.
      if (!object) object = engine::GameObject::Create("", gameObject());
      object->name = "Node " + std::to_string(NodeOrder(i, j));
      Node* node = LayerComponent<Node>(object);
      // Set before any layer is built, since PlaceLayer reads i and j to find the cell's place.
      node->board = this;
      node->i = i;
      node->j = j;
      nodes.push_back(node);
    }
  }
  // Tiles go first because the tile decides whether a cell can hold a piece, which the item layer
  // asks.
  GenerateTileLayer();
  GenerateWaffleLayer();
  GenerateItemLayer();
  GenerateCageLayer();
  GenerateCollectibleBoxByColumn();
  GenerateCollectibleBoxByNode();
}

void Board::GenerateTileLayer() {
  const LevelLoader& level = *LevelLoader::instance;
  for (Node* node : nodes) {
    const TILE_TYPE type = LayerAt(level.tileLayerData, node->OrderOnBoard());
    std::string path;
    switch (type) {
      case TILE_TYPE::NONE:
      // Both kinds look the same; the type stored on the tile below keeps them apart.
      case TILE_TYPE::PASS_THROUGH: path = Configure::NoneTilePrefab(); break;
      case TILE_TYPE::LIGHT_TILE: path = Configure::LightTilePrefab(); break;
      case TILE_TYPE::DARD_TILE: path = Configure::DarkTilePrefab(); break;
    }
    if (path.empty()) continue;
    Tile* tile = LayerComponent<Tile>(PlaceLayer(*this, *node, path, "Tile"));
    if (!tile) continue;
    tile->type = type;
    tile->node = node;
    node->tile = tile;
  }
}

void Board::GenerateWaffleLayer() {
  const LevelLoader& level = *LevelLoader::instance;
  for (Node* node : nodes) {
    const WAFFLE_TYPE type = LayerAt(level.waffleLayerData, node->OrderOnBoard());
    std::string path;
    switch (type) {
      case WAFFLE_TYPE::WAFFLE_1: path = Configure::Waffle1(); break;
      case WAFFLE_TYPE::WAFFLE_2: path = Configure::Waffle2(); break;
      case WAFFLE_TYPE::WAFFLE_3: path = Configure::Waffle3(); break;
      case WAFFLE_TYPE::NONE: break;
    }
    if (path.empty()) continue;
    Waffle* waffle = LayerComponent<Waffle>(PlaceLayer(*this, *node, path, "Waffle"));
    if (!waffle) continue;
    waffle->type = type;
    waffle->node = node;
    node->waffle = waffle;
  }
}

void Board::GenerateItemLayer() {
  const LevelLoader& level = *LevelLoader::instance;
  for (Node* node : nodes) {
    // Level data for a cell that cannot hold a piece is ignored, and the cell gets no mask either.
    if (!node->CanStoreItem()) continue;
    node->GenerateItem(LayerAt(level.itemLayerData, node->OrderOnBoard()));
    PlaceLayer(*this, *node, Configure::Mask(), "Mask");
  }
}

void Board::GenerateCageLayer() {
  const LevelLoader& level = *LevelLoader::instance;
  for (Node* node : nodes) {
    const CAGE_TYPE type = LayerAt(level.cageLayerData, node->OrderOnBoard());
    if (type != CAGE_TYPE::CAGE_1) continue;
    Cage* cage = LayerComponent<Cage>(PlaceLayer(*this, *node, Configure::Cage1(), "Cage"));
    if (!cage) continue;
    cage->type = type;
    cage->node = node;
    node->cage = cage;
  }
}

void Board::GenerateCollectibleBoxByColumn() {
  const LevelLoader& level = *LevelLoader::instance;
  if (!level.HasTarget(TARGET_TYPE::COLLECTIBLE)) return;
  for (int column : level.collectibleCollectColumnMarkers) {
    // Markers are column numbers and the box belongs to the bottom row; a column off the grid
    // yields nullptr and is skipped. The offset of -0.75 puts the box's origin below the cell,
    // whose edge is at -0.475.
    Node* node = GetNode(rows_ - 1, column);
    if (node && node->CanStoreItem()) PlaceLayer(*this, *node, Configure::CollectibleBox(), "Box", {0, -0.75f, 0});
  }
}

void Board::GenerateCollectibleBoxByNode() {
  const LevelLoader& level = *LevelLoader::instance;
  if (!level.HasTarget(TARGET_TYPE::COLLECTIBLE)) return;
  for (Node* node : nodes) {
    const std::vector<int>& markers = level.collectibleCollectNodeMarkers;
    // Markers here are cell orders: with 9 columns, 65 is row 7, column 2. A cell listed twice
    // still gets one box.
    if (std::find(markers.begin(), markers.end(), node->OrderOnBoard()) != markers.end())
      PlaceLayer(*this, *node, Configure::CollectibleBox(), "Box", {0, -0.75f, 0});
  }
}

void Board::GenerateTileBorder() {
  for (Node* node : nodes)
    if (node->tile) node->tile->SetBorder();
}
