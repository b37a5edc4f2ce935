#include <algorithm>
#include <vector>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"

namespace {

constexpr double kCellStep = 0.1;  // a line booster reaches one more cell this often

// Candidates for a starting booster: cookies that can move and are not already being destroyed.
// Empty cells come as null and are skipped.
[[nodiscard]] std::vector<Item*> MovablePlainCookies(const Board& board) {
  std::vector<Item*> cookies;
  for (Item* item : board.GetListItems())
    if (item && !item->destroying && item->IsCookie() && item->Movable()) cookies.push_back(item);
  return cookies;
}

[[nodiscard]] Item* PickOne(const std::vector<Item*>& items) {
  // With no candidates nothing is drawn from the random generator, and callers read nullptr as
  // nothing to change.
  if (items.empty()) return nullptr;
  return items[static_cast<std::size_t>(engine::Engine::Get().random().Range(0, static_cast<int>(items.size())))];
}

// The booster's effect has started: disarmed, and one fewer in stock.
void Spend(Board& board) {
  const BOOSTER_TYPE used = board.booster;
  board.booster = BOOSTER_TYPE::NONE;
  board.ClearOvenPick();
  board.port().BoosterSpent(used);
}

// What a booster may hit: any piece but a collectible, and a collectible's cage.
[[nodiscard]] bool Hittable(const Item& item) { return item.Destroyable() || (item.node && item.node->cage); }

// A rainbow caught by a booster clears one colour drawn with the level's weights.
void DestroyWithRainbow(Item* item) {
  if (!item || item->destroying || !Hittable(*item)) return;
  if (item->type == ITEM_TYPE::COOKIE_RAINBOW && LevelLoader::instance)
    item->DestroyItemsSameColor(LevelLoader::instance->RandomColor());
  item->Destroy(false);
}

// A piece still falling into a cell the sweep passes is not standing there yet.
[[nodiscard]] bool IsFalling(const Item* item) { return item && item->dropping; }

}  // namespace

void Board::BeginBooster() {
  Configure& tuning = *Configure::instance;
  if (tuning.beginFiveMoves) {
    // The flag stays up: the popup announcing the extra moves lowers it.
    port().BoosterSpent(BOOSTER_TYPE::BEGIN_FIVE_MOVES);
    moveLeft += tuning.plusMoves;
  }
  if (tuning.beginRainbow) {
    tuning.beginRainbow = false;
    // Without a cookie to turn, the stock is kept.
    if (Item* chosen = PickOne(MovablePlainCookies(*this))) {
      port().BoosterSpent(BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER);
      chosen->ChangeToRainbow();
    }
  }
  if (tuning.beginBombBreaker) {
    tuning.beginBombBreaker = false;
    if (Item* chosen = PickOne(MovablePlainCookies(*this))) {
      port().BoosterSpent(BOOSTER_TYPE::BEGIN_BOMB_BREAKER);
      chosen->ChangeToBombBreaker();
    }
  }
}

void Node::AddOvenBoosterActive() {
  // Clearing first keeps a node at one highlight at most, even if it is marked twice.
  RemoveOvenBoosterActive();
  engine::GameObject* highlight = engine::Instantiate(Configure::BoosterActive(), board ? board->gameObject() : nullptr);
  if (!highlight) return;
  ovenActive = highlight;
  // The highlight is a child of the board, so the cell's position in board coordinates is its
  // local position.
  highlight->localPosition = board->NodeLocalPosition(i, j);
}

void Node::RemoveOvenBoosterActive() {
  if (ovenActive) engine::DestroyImmediate(ovenActive);
  ovenActive = nullptr;
}

void Board::ClearOvenPick() {
  ovenTouchItem = nullptr;
  // Goes through every node, so it need not know which cell is marked; a node without a highlight
  // is unaffected.
  for (Node* node : nodes)
    if (node) node->RemoveOvenBoosterActive();
}

void Board::ArmBooster(BOOSTER_TYPE type) {
  booster = type;
  // The oven's trade is no move of the player's: what it lines up scores nothing.
  dropTime = type == BOOSTER_TYPE::OVEN_BREAKER ? 0 : 1;
}

void Board::DisarmBooster() {
  if (booster != BOOSTER_TYPE::NONE) port().BoosterDisarmed(booster);
  booster = BOOSTER_TYPE::NONE;
  ClearOvenPick();
}

void Board::DestroyBoosterItems(Item* boosterItem) {
  if (!boosterItem || boosterItem->destroying || !IsQuiet()) return;
  if (Hittable(*boosterItem) && booster != BOOSTER_TYPE::OVEN_BREAKER) {
    if (booster == BOOSTER_TYPE::RAINBOW_BREAKER && !boosterItem->IsCookie()) return;
    lockSwap = true;
    switch (booster) {
      case BOOSTER_TYPE::SINGLE_BREAKER:
        DestroySingleBooster(boosterItem);
        break;
      case BOOSTER_TYPE::COLUMN_BREAKER:
        StartRoutine(DestroyColumnBooster(boosterItem));
        break;
      case BOOSTER_TYPE::ROW_BREAKER:
        StartRoutine(DestroyRowBooster(boosterItem));
        break;
      case BOOSTER_TYPE::RAINBOW_BREAKER:
        StartRoutine(DestroyRainbowBooster(boosterItem));
        break;
      default:
        lockSwap = false;
        return;
    }
    const BOOSTER_TYPE fired = booster;
    Spend(*this);
    port().BoosterFired(fired);
    return;
  }
  if (boosterItem->Movable() && booster == BOOSTER_TYPE::OVEN_BREAKER) StartRoutine(DestroyOvenBooster(boosterItem));
}

void Board::DestroySingleBooster(Item* boosterItem) {
  HideHint();
  port().Sound("singleBooster");
  DestroyWithRainbow(boosterItem);
  FindMatches();
}

engine::Routine Board::DestroyColumnBooster(engine::Ref<Item> boosterItem) {
  HideHint();
  port().Sound("columnBooster");
  const int column = boosterItem && boosterItem->node ? boosterItem->node->j : -1;
  // One effect for the whole sweep, as a pair's: a resolution that an early cell starts (a
  // rainbow's colour) must not close the move, and give input back, before the last cell.
  BeginEffect();
  // Each cell is read when the sweep reaches it: an earlier cell's blast (a rainbow's colour, a
  // breaker's line) may have emptied it, or the board may have moved another piece in.
  for (int i = 0; i < rows_ && column >= 0; ++i) {
    if (const Node* node = GetNode(i, column); node && !IsFalling(node->item)) DestroyWithRainbow(node->item);
    co_await engine::Seconds(kCellStep);
  }
  EndEffect();
  FindMatches();
}

engine::Routine Board::DestroyRowBooster(engine::Ref<Item> boosterItem) {
  HideHint();
  port().Sound("rowBooster");
  const int row = boosterItem && boosterItem->node ? boosterItem->node->i : -1;
  BeginEffect();
  for (int j = 0; j < columns_ && row >= 0; ++j) {
    if (const Node* node = GetNode(row, j); node && !IsFalling(node->item)) DestroyWithRainbow(node->item);
    co_await engine::Seconds(kCellStep);
  }
  EndEffect();
  FindMatches();
}

engine::Routine Board::DestroyRainbowBooster(engine::Ref<Item> boosterItem) {
  HideHint();
  port().Sound("rainbowBooster");
  if (Item* item = boosterItem.Get()) item->DestroyItemsSameColor(item->color);
  co_await engine::FixedStep();
}

engine::Routine Board::DestroyOvenBooster(engine::Ref<Item> boosterItem) {
  HideHint();
  Item* first = ovenTouchItem.Get();
  Item* second = boosterItem.Get();
  if (!second || !second->node) co_return;
  if (!first || !first->node) {
    ClearOvenPick();
    ovenTouchItem = second;
    second->node->AddOvenBoosterActive();
    port().Sound("buttonClick");
    co_await engine::FixedStep();
    co_return;
  }
  if (first == second) {
    ClearOvenPick();
    port().Sound("buttonClick");
    co_await engine::FixedStep();
    co_return;
  }
  lockSwap = true;
  port().BoosterFired(BOOSTER_TYPE::OVEN_BREAKER);
  second->node->AddOvenBoosterActive();
  port().Sound("ovenBooster");
  port().Sound("buttonClick");
  const float time = Configure::instance->swapTime;
  engine::Ref<Item> a = first;
  engine::Ref<Item> b = second;
  engine::Tweens::MoveTo(first->gameObject(), second->gameObject()->position(), {.time = time});
  engine::Tweens::MoveTo(second->gameObject(), first->gameObject()->position(), {.time = time});
  co_await engine::Seconds(time);
  first = a.Get();
  second = b.Get();
  for (Node* node : nodes)
    if (node) node->RemoveOvenBoosterActive();
  if (first && second && first->node && second->node) {
    Node* firstNode = first->node;
    Node* secondNode = second->node;
    firstNode->item = second;
    secondNode->item = first;
    first->node = secondNode;
    second->node = firstNode;
    first->gameObject()->SetParent(secondNode->gameObject(), true);
    second->gameObject()->SetParent(firstNode->gameObject(), true);
    first->gameObject()->localPosition = NodeLocalPosition(secondNode->i, secondNode->j);
    second->gameObject()->localPosition = NodeLocalPosition(firstNode->i, firstNode->j);
  }
  co_await engine::EndOfFrame();
  ovenTouchItem = nullptr;
  Spend(*this);
  co_await engine::Seconds(kCellStep);
  FindMatches();
  co_await engine::FixedStep();
}
