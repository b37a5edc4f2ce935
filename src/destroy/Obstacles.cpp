#include <array>

#include "board/Board.h"
#include "board/Cage.h"
#include "board/Node.h"
#include "board/Waffle.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "content/ItemTypes.h"
#include "content/LevelLoader.h"
#include "destroy/EffectPlacement.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Tween.h"

namespace {

// Shows on `object` the picture of the template at `path`, as a new piece of it would look.
void TakeLookOf(engine::GameObject* object, const std::string& path) {
  engine::SpriteRenderer* own = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!own) return;
  engine::GameObject* model = engine::Instantiate(path);
  if (!model) return;
  model->SetActive(false);  // it only lends its picture
  if (const engine::SpriteRenderer* look = model->GetComponent<engine::SpriteRenderer>()) {
    own->sprite = look->sprite;
    own->size = look->size;
    own->color = look->color;
  }
  engine::Destroy(model);
}

// Pieces whose destruction leaves the obstacles beside them alone.
[[nodiscard]] bool IsObstacleOrCollectible(const Item& item) {
  return item.IsMarshmallow() || item.IsCollectible() || item.IsGingerbread() || item.IsChocolate() ||
         item.IsRockCandy();
}

// Only a plain cookie that nothing else is working on may turn into gingerbread: a special, an
// obstacle, a collectible or a piece that is shrinking, falling, growing or marked to become a
// special would lose what it is in the middle of.
[[nodiscard]] bool CanBecomeGingerbread(const Item& item) {
  return item.IsCookie() && !item.destroying && !item.dropping && !item.changing &&
         item.next == ITEM_TYPE::NONE && item.node && !item.node->cage;
}

// Some cell above `node` in its column can hold a piece.
[[nodiscard]] bool HasCellAbove(const Node& node) {
  for (const Node* above = node.TopNeighbor(); above; above = above->TopNeighbor())
    if (above->CanStoreItem()) return true;
  return false;
}

}  // namespace

void Node::WaffleExplode() {
  if (!waffle || !item) return;
  if (!item->IsCookie() && !Item::IsBreaker(item->type) && item->type != ITEM_TYPE::COOKIE_RAINBOW) return;
  board->port().Sound("waffleExplode");
  board->CollectWaffle(waffle);
  switch (waffle->type) {
    case WAFFLE_TYPE::WAFFLE_2:
      TakeLookOf(waffle->gameObject(), Configure::Waffle1());
      waffle->type = WAFFLE_TYPE::WAFFLE_1;
      break;
    case WAFFLE_TYPE::WAFFLE_3:
      TakeLookOf(waffle->gameObject(), Configure::Waffle2());
      waffle->type = WAFFLE_TYPE::WAFFLE_2;
      break;
    default:
      engine::Destroy(waffle->gameObject());
      waffle = nullptr;
      break;
  }
}

// The cage breaks on the first hit; the piece under it stays immune for one destruction time.
void Node::CageExplode() {
  if (!cage) return;
  const int color = item ? Item::ColorOf(Item::GetCookie(item->type)) : 0;
  board->CollectCage(cage);
  if (item && color >= 1 && color <= 6) PlacePooledEffect(Configure::CookieExplosion(color), item->gameObject()->position());
  board->port().Sound("cageExplode");
  engine::Destroy(cage->gameObject());
  cage = nullptr;
  if (!item) return;
  // The piece survived: a special it was to become belongs to the run that hit the cage.
  item->next = ITEM_TYPE::NONE;
  if (item->destroying) StartRoutine(item->ResetDestroying());
}

namespace {

// The four neighbours of `item`'s cell, top, right, bottom, left, whose piece `wanted` accepts;
// nothing when the destruction of `item` does no damage by adjacency.
template <class Wanted>
std::vector<Item*> DamagedNeighbours(const Board& board, const Item* item, Wanted wanted) {
  std::vector<Item*> hit;
  if (!item || !item->node || IsObstacleOrCollectible(*item)) return hit;
  if (board.state == GAME_STATE::PRE_WIN_AUTO_PLAYING) return hit;
  const Node* node = item->node;
  const std::array<Node*, 4> around{node->TopNeighbor(), node->RightNeighbor(), node->BottomNeighbor(),
                                    node->LeftNeighbor()};
  for (Node* next : around)
    if (next && next->item && wanted(*next->item)) hit.push_back(next->item);
  return hit;
}

}  // namespace

void Board::DestroyMarshmallow(Item* item) {
  for (Item* piece : DamagedNeighbours(*this, item, [](const Item& p) { return p.IsMarshmallow(); }))
    piece->Destroy(false);
}

void Board::DestroyChocolate(Item* item) {
  for (Item* piece : DamagedNeighbours(*this, item, [](const Item& p) { return p.IsChocolate(); }))
    piece->Destroy(false);
}

void Board::DestroyRockCandy(Item* item) {
  const int color = item ? item->color : 0;
  for (Item* piece :
       DamagedNeighbours(*this, item, [color](const Item& p) { return p.IsRockCandy() && p.color == color; }))
    piece->Destroy(false);
}

int Board::MarshmallowOnBoard() const {
  int count = 0;
  for (const Node* node : nodes)
    if (node->item && node->item->IsMarshmallow()) ++count;
  return count;
}

bool Board::IsGingerbreadTarget() const { return LevelLoader::instance->HasTarget(TARGET_TYPE::GINGERBREAD); }

std::vector<Item*> Board::GingerbreadOnBoard() const {
  std::vector<Item*> found;
  for (const Node* node : nodes)
    if (node->item && node->item->IsGingerbread()) found.push_back(node->item);
  return found;
}

bool Board::GenerateGingerbread() {
  if (!IsGingerbreadTarget() || skipGenerateGingerbread) return false;
  const LevelLoader& level = *LevelLoader::instance;
  const std::array<TARGET_TYPE, 4> types{level.target1Type, level.target2Type, level.target3Type, level.target4Type};
  const std::array<int, 4> left{target1Left, target2Left, target3Left, target4Left};
  int wanted = 0;
  for (std::size_t k = 0; k < 4; ++k)
    if (types[k] == TARGET_TYPE::GINGERBREAD) wanted += left[k];
  if (wanted < 1) return false;
  if (static_cast<int>(GingerbreadOnBoard().size()) >= level.maxGingerbread) return false;
  if (generatingGingerbread) return false;
  engine::Random& random = engine::Engine::Get().random();
  if (random.Range(0, 2) != 1 && skipGingerbreadCount < 2) {
    skipGingerbreadCount += 1;
    return false;
  }
  skipGingerbreadCount = 0;
  generatingGingerbread = true;
  // A level without creation columns simply never creates any.
  if (level.gingerbreadMarkers.empty()) return false;
  const int pick = random.Range(0, static_cast<int>(level.gingerbreadMarkers.size()));
  const Node* bottom = GetNode(rows_ - 1, level.gingerbreadMarkers[static_cast<std::size_t>(pick)]);
  if (!bottom || !bottom->item || !CanBecomeGingerbread(*bottom->item)) return false;
  Item* piece = bottom->item;
  piece->ChangeToGingerbread(level.RandomGingerbread());
  return piece->IsGingerbread();
}

void Item::ChangeToGingerbread(ITEM_TYPE check) {
  if (IsGingerbread() || !node) return;
  if (const Item* upper = board->GetUpperItem(node); upper && upper->IsGingerbread()) return;
  if (!CanBecomeGingerbread(*this) || !IsGingerbread(check)) return;
  board->port().Sound("gingerbread");
  PlacePooledEffect(Configure::CookieExplosion(ColorOf(type)), gameObject()->position());
  const std::string& path = TemplatePathOf(check);
  if (path.empty()) return;
  color = ColorOf(check);
  type = check;
  effect = BREAKER_EFFECT::NORMAL;
  TakeLookOf(gameObject(), path);
}

bool Board::MoveGingerbread() {
  if (!IsGingerbreadTarget() || movingGingerbread) return false;
  movingGingerbread = true;
  bool acted = false;
  const float time = Configure::instance->swapTime;
  for (Item* gingerbread : GingerbreadOnBoard()) {
    acted = true;
    Node* node = gingerbread->node;
    // A caged gingerbread stays, at the top of its column too.
    if (node->cage) continue;
    if (!HasCellAbove(*node)) {
      // At the top of its column it gets away, which no target counts.
      port().Sound("gingerbreadExplode");
      const int c = LevelLoader::instance->RandomColor();
      gingerbread->color = c;
      gingerbread->ChangeSpriteAndType(c);
      skipGenerateGingerbread = true;
      continue;
    }
    // Under a piece that cannot move, under another gingerbread or under an empty cell it waits.
    Item* upper = GetUpperItem(node);
    if (!upper || upper == gingerbread || !upper->node || upper->IsGingerbread() || !upper->Movable()) continue;
    const engine::Vec3 up = upper->gameObject()->position();
    const engine::Vec3 down = gingerbread->gameObject()->position();
    gingerbread->neighborNode = upper->node;
    gingerbread->swapItem = engine::Ref<Item>(upper);
    gingerbread->SwapItem();
    if (gingerbread->spriteRenderer) gingerbread->spriteRenderer->sortingOrder = 1;
    engine::Tweens::MoveTo(gingerbread->gameObject(), up, {.time = time, .ease = engine::Ease::LINEAR});
    engine::Tweens::MoveTo(upper->gameObject(), down, {.time = time, .ease = engine::Ease::LINEAR});
  }
  return acted;
}
