#include <algorithm>
#include <vector>

#include "audio/AudioManager.h"
#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "progress/GameData.h"
#include "screens/Help.h"

namespace {

constexpr double kCellStep = 0.1;  // a line booster reaches one more cell this often

void PlaySound(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlaySingleSound(clip);
}

[[nodiscard]] std::vector<Item*> MovablePlainCookies(const Board& board) {
  std::vector<Item*> cookies;
  for (Item* item : board.GetListItems())
    if (item && !item->destroying && item->IsCookie() && item->Movable()) cookies.push_back(item);
  return cookies;
}

[[nodiscard]] Item* PickOne(const std::vector<Item*>& items) {
  if (items.empty()) return nullptr;
  return items[static_cast<std::size_t>(engine::Engine::Get().random().Range(0, static_cast<int>(items.size())))];
}

// The booster has been used: disarmed, and one fewer in stock.
void Spend(Board& board) {
  const BOOSTER_TYPE used = board.booster;
  board.booster = BOOSTER_TYPE::NONE;
  GameData* data = GameData::instance;
  if (!data) return;
  switch (used) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
      if (data->singleBreaker > 0) data->SaveSingleBreaker(data->singleBreaker - 1);
      break;
    case BOOSTER_TYPE::COLUMN_BREAKER:
      if (data->columnBreaker > 0) data->SaveColumnBreaker(data->columnBreaker - 1);
      break;
    case BOOSTER_TYPE::ROW_BREAKER:
      if (data->rowBreaker > 0) data->SaveRowBreaker(data->rowBreaker - 1);
      break;
    case BOOSTER_TYPE::RAINBOW_BREAKER:
      if (data->rainbowBreaker > 0) data->SaveRainbowBreaker(data->rainbowBreaker - 1);
      break;
    case BOOSTER_TYPE::OVEN_BREAKER:
      if (data->ovenBreaker > 0) data->SaveOvenBreaker(data->ovenBreaker - 1);
      break;
    default:
      break;
  }
}

void HideTutorialAt(std::initializer_list<int> levels) {
  if (!Help::instance || Help::instance->step != 2 || !LevelLoader::instance) return;
  const int level = LevelLoader::instance->level;
  if (std::find(levels.begin(), levels.end(), level) != levels.end()) Help::instance->Hide();
}

// A rainbow caught by a booster clears one colour drawn with the level's weights.
void DestroyWithRainbow(Item* item) {
  if (!item || item->destroying) return;
  if (item->type == ITEM_TYPE::COOKIE_RAINBOW && LevelLoader::instance)
    item->DestroyItemsSameColor(LevelLoader::instance->RandomColor());
  item->Destroy(false);
}

}  // namespace

void Board::BeginBooster() {
  Configure& tuning = *Configure::instance;
  GameData* data = GameData::instance;
  if (tuning.beginFiveMoves) {
    // The flag stays up: the popup announcing the extra moves lowers it.
    if (data) data->SaveBeginFiveMoves(std::max(0, data->beginFiveMoves - 1));
    moveLeft += tuning.plusMoves;
  }
  if (tuning.beginRainbow) {
    tuning.beginRainbow = false;
    // Without a cookie to turn, the stock is kept.
    if (Item* chosen = PickOne(MovablePlainCookies(*this))) {
      if (data) data->SaveBeginRainbow(std::max(0, data->beginRainbow - 1));
      chosen->ChangeToRainbow();
    }
  }
  if (tuning.beginBombBreaker) {
    tuning.beginBombBreaker = false;
    if (Item* chosen = PickOne(MovablePlainCookies(*this))) {
      if (data) data->SaveBeginBombBreaker(std::max(0, data->beginBombBreaker - 1));
      chosen->ChangeToBombBreaker();
    }
  }
}

void Board::DestroyBoosterItems(Item* boosterItem) {
  if (!boosterItem || boosterItem->destroying) return;
  if (boosterItem->Destroyable() && booster != BOOSTER_TYPE::OVEN_BREAKER) {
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
    Spend(*this);
    HideTutorialAt({7, 12, 15, 18});
    return;
  }
  if (boosterItem->Movable() && booster == BOOSTER_TYPE::OVEN_BREAKER) StartRoutine(DestroyOvenBooster(boosterItem));
}

void Board::DestroySingleBooster(Item* boosterItem) {
  HideHint();
  PlaySound("singleBooster");
  DestroyWithRainbow(boosterItem);
  FindMatches();
}

engine::Routine Board::DestroyColumnBooster(engine::Ref<Item> boosterItem) {
  HideHint();
  PlaySound("columnBooster");
  const int column = boosterItem && boosterItem->node ? boosterItem->node->j : -1;
  // Handles: a cell reached later may have lost its piece to an earlier one's blast.
  std::vector<engine::Ref<Item>> cells;
  for (Item* item : ColumnItems(column)) cells.emplace_back(item);
  for (const engine::Ref<Item>& cell : cells) {
    DestroyWithRainbow(cell.Get());
    co_await engine::Seconds(kCellStep);
  }
  FindMatches();
}

engine::Routine Board::DestroyRowBooster(engine::Ref<Item> boosterItem) {
  HideHint();
  PlaySound("rowBooster");
  const int row = boosterItem && boosterItem->node ? boosterItem->node->i : -1;
  std::vector<engine::Ref<Item>> cells;
  for (Item* item : RowItems(row)) cells.emplace_back(item);
  for (const engine::Ref<Item>& cell : cells) {
    DestroyWithRainbow(cell.Get());
    co_await engine::Seconds(kCellStep);
  }
  FindMatches();
}

engine::Routine Board::DestroyRainbowBooster(engine::Ref<Item> boosterItem) {
  HideHint();
  PlaySound("rainbowBooster");
  if (Item* item = boosterItem.Get()) item->DestroyItemsSameColor(item->color);
  co_await engine::FixedStep();
}

engine::Routine Board::DestroyOvenBooster(engine::Ref<Item> boosterItem) {
  HideHint();
  Item* first = ovenTouchItem.Get();
  Item* second = boosterItem.Get();
  if (!second || !second->node) co_return;
  if (!first || !first->node) {
    ovenTouchItem = second;
    PlaySound("buttonClick");
    co_await engine::FixedStep();
    co_return;
  }
  if (first == second) {
    ovenTouchItem = nullptr;
    PlaySound("buttonClick");
    co_await engine::FixedStep();
    co_return;
  }
  lockSwap = true;
  HideTutorialAt({25});
  PlaySound("ovenBooster");
  PlaySound("buttonClick");
  const float time = Configure::instance->swapTime;
  engine::Ref<Item> a = first;
  engine::Ref<Item> b = second;
  engine::Tweens::MoveTo(first->gameObject(), second->gameObject()->position(), {.time = time});
  engine::Tweens::MoveTo(second->gameObject(), first->gameObject()->position(), {.time = time});
  co_await engine::Seconds(time);
  first = a.Get();
  second = b.Get();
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
