#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "destroy/EffectPlacement.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace {

[[nodiscard]] bool IsColRow(const Item& item) {
  return Item::IsColumnBreaker(item.type) || Item::IsRowBreaker(item.type);
}
[[nodiscard]] bool IsBomb(const Item& item) { return Item::IsBombBreaker(item.type); }
[[nodiscard]] bool IsX(const Item& item) { return Item::IsXBreaker(item.type); }
[[nodiscard]] bool IsRainbow(const Item& item) { return item.type == ITEM_TYPE::COOKIE_RAINBOW; }

template <class First, class Second>
[[nodiscard]] bool EitherWay(const Item& a, const Item& b, First first, Second second) {
  return (first(a) && second(b)) || (first(b) && second(a));
}

[[nodiscard]] Item* RainbowOf(Item* a, Item* b) { return IsRainbow(*a) ? a : b; }

// The partner of a breaker pair is destroyed as a plain cookie of its colour, so it adds no blast
// of its own; the targets still count it as the special the player swapped.
void DestroyAsCookie(Item& item) {
  item.collectAs = item.type;
  item.type = Item::GetCookie(item.type);
}

}  // namespace

bool Item::IsSpecialPair(const Item& dragged, const Item& other) { return IsSpecialPair(dragged.type, other.type); }

void Item::RainbowDestroy(Item* thisItem, Item* otherItem) {
  if (!IsRainbow(*thisItem) && !IsRainbow(*otherItem)) return;
  if (IsRainbow(*thisItem) && IsRainbow(*otherItem)) {
    board->DoubleRainbowDestroy();
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    return;
  }
  Item* rainbow = RainbowOf(thisItem, otherItem);
  Item* partner = rainbow == thisItem ? otherItem : thisItem;
  if (partner->IsCookie())
    rainbow->DestroyItemsSameColor(partner->color);
  else
    rainbow->ChangeItemsType(partner->color, partner->type);
  rainbow->Destroy(false);
}

void Item::TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (!IsColRow(*thisItem) || !IsColRow(*otherItem)) return;
  thisItem->effect = BREAKER_EFFECT::CROSS;
  otherItem->effect = BREAKER_EFFECT::NONE;
  thisItem->Destroy(false);
  otherItem->Destroy(false);
  board->FindMatches();
}

void Item::TwoBombBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (!IsBomb(*thisItem) || !IsBomb(*otherItem)) return;
  thisItem->Destroy(false);
  otherItem->Destroy(false);
  board->FindMatches();
}

void Item::TwoXBreakerDestory(Item* thisItem, Item* otherItem) {
  if (!IsX(*thisItem) || !IsX(*otherItem)) return;
  thisItem->Destroy(false);
  otherItem->Destroy(false);
  board->FindMatches();
}

void Item::ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (!EitherWay(*thisItem, *otherItem, IsColRow, IsBomb)) return;
  Item* breaker = IsColRow(*thisItem) ? thisItem : otherItem;
  Item* bomb = breaker == thisItem ? otherItem : thisItem;
  breaker->effect = IsRowBreaker(breaker->type) ? BREAKER_EFFECT::BIG_ROW_BREAKER : BREAKER_EFFECT::BIG_COLUMN_BREAKER;
  // The former bomb lies inside the grown breaker's three lines and goes with them.
  DestroyAsCookie(*bomb);
  breaker->ChangeToBig();
}

void Item::ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (!EitherWay(*thisItem, *otherItem, IsColRow, IsX)) return;
  thisItem->effect = BREAKER_EFFECT::CROSS_X_BREAKER;
  DestroyAsCookie(*otherItem);
  thisItem->Destroy(false);
  otherItem->Destroy(false);
  board->FindMatches();
}

void Item::BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (!EitherWay(*thisItem, *otherItem, IsBomb, IsX)) return;
  thisItem->effect = BREAKER_EFFECT::BOMB_X_BREAKER;
  DestroyAsCookie(*otherItem);
  thisItem->Destroy(false);
  otherItem->Destroy(false);
  board->FindMatches();
}

void Item::DestroyItemsSameColor(int color) {
  // Collectibles share the colour numbers but no colour can take them.
  for (Item* piece : board->GetListItems())
    if (piece && piece->color == color && piece->Destroyable()) board->sameColorList.emplace_back(piece);
  board->DestroySameColorList();
}

void Board::DestroySameColorList() { StartRoutine(StartDestroySameColorList()); }

engine::Routine Board::StartDestroySameColorList() {
  // The entries are this routine's own: a second rainbow set off meanwhile lists its colour
  // afresh and must neither cut this list short nor be cut short by it.
  std::vector<engine::Ref<Item>> list;
  list.swap(sameColorList);
  // The whole list counts as one destruction in progress, so the move neither drops pieces
  // under it nor closes (and gives input back) before the last entry has gone.
  destroyingItems += 1;
  BeginEffect();
  co_await engine::Seconds(0.1);
  for (const engine::Ref<Item>& entry : list) {
    Item* piece = entry.Get();
    if (!piece || piece->destroying) continue;
    PlacePooledEffect(Configure::RainbowExplosion(), piece->gameObject()->position());
    const int shrinking = destroyingItems;
    piece->Destroy(false);
    // A caged piece only loses its cage: nothing shrinks, so nothing to wait for.
    if (destroyingItems > shrinking) co_await engine::Seconds(0.1);
  }
  destroyingItems -= 1;
  EndEffect();
  FindMatches();
}

void Item::ChangeItemsType(int color, ITEM_TYPE changeToType) {
  for (Item* piece : board->GetListItems()) {
    // A cookie already on its way out would be re-skinned only to vanish.
    if (!piece || piece->color != color || !piece->IsCookie() || piece->destroying) continue;
    PlacePooledEffect(Configure::RainbowExplosion(), piece->gameObject()->position());
    if (IsColumnBreaker(changeToType) || IsRowBreaker(changeToType))
      piece->ChangeToColRowBreaker();
    else if (IsBombBreaker(changeToType))
      piece->ChangeToBombBreaker();
    else if (IsXBreaker(changeToType))
      piece->ChangeToXBreaker();
    board->changingList.emplace_back(piece);
  }
  board->DestroyChangingList();
}

void Board::DestroyChangingList() { StartRoutine(StartDestroyChangingList()); }

engine::Routine Board::StartDestroyChangingList() {
  // This routine's own entries, as for the same-colour list.
  std::vector<engine::Ref<Item>> list;
  list.swap(changingList);
  BeginEffect();
  co_await engine::Seconds(0.5);
  for (const engine::Ref<Item>& entry : list) {
    // A blast of an earlier entry may have taken this one already.
    Item* piece = entry.Get();
    if (!piece || piece->destroying) continue;
    piece->Destroy(false);
    co_await SettleBoard(true);
  }
  EndEffect();
  FindMatches();
}

void Board::DoubleRainbowDestroy() { StartRoutine(DestroyWholeBoard()); }

engine::Routine Board::DestroyWholeBoard() {
  // Held as one destruction, so nothing falls into the columns already cleared.
  destroyingItems += 1;
  BeginEffect();
  const int C = columns();
  for (int c = 0; c < C; ++c) {
    for (Item* piece : ColumnItems(c)) {
      // A collectible stays, but its cage is hit like any other.
      if (!piece || (!piece->Destroyable() && !(piece->node && piece->node->cage))) continue;
      PlacePooledEffect(Configure::RainbowExplosion(), piece->gameObject()->position());
      piece->Destroy(false);
    }
    co_await engine::Seconds(0.2);
  }
  destroyingItems -= 1;
  EndEffect();
  FindMatches();
}

void Board::BeginEffect() {
  if (effectsBusy++ == 0) {
    effectsState = state;
    // The end-of-level bonus keeps its state: its pieces score at the bonus rate.
    if (state != GAME_STATE::PRE_WIN_AUTO_PLAYING) state = GAME_STATE::DESTROYING_ITEMS;
  }
}

void Board::EndEffect() {
  if (--effectsBusy == 0) state = effectsState;
}
