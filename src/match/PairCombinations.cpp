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

// A special pair sets off both pieces, each with its own explosion, and hands the board to
// match resolution.
void SetOffBoth(Item& thisItem, Item& otherItem) {
  thisItem.Destroy(false);
  otherItem.Destroy(false);
  thisItem.board->FindMatches();
}

}  // namespace

bool Item::IsSpecialPair(const Item& dragged, const Item& other) { return IsSpecialPair(dragged.type, other.type); }

void Item::RainbowDestroy(Item* thisItem, Item* otherItem) {
  if (IsRainbow(*thisItem) || IsRainbow(*otherItem)) SetOffBoth(*thisItem, *otherItem);
}

void Item::TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (IsColRow(*thisItem) && IsColRow(*otherItem)) SetOffBoth(*thisItem, *otherItem);
}

void Item::TwoBombBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (IsBomb(*thisItem) && IsBomb(*otherItem)) SetOffBoth(*thisItem, *otherItem);
}

void Item::TwoXBreakerDestory(Item* thisItem, Item* otherItem) {
  if (IsX(*thisItem) && IsX(*otherItem)) SetOffBoth(*thisItem, *otherItem);
}

void Item::ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (EitherWay(*thisItem, *otherItem, IsColRow, IsBomb)) SetOffBoth(*thisItem, *otherItem);
}

void Item::ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (EitherWay(*thisItem, *otherItem, IsColRow, IsX)) SetOffBoth(*thisItem, *otherItem);
}

void Item::BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (EitherWay(*thisItem, *otherItem, IsBomb, IsX)) SetOffBoth(*thisItem, *otherItem);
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
  const GAME_STATE remembered = state;
  state = GAME_STATE::DESTROYING_ITEMS;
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
  // A list that started inside another one leaves the state to the outer list.
  if (remembered != GAME_STATE::DESTROYING_ITEMS) state = remembered;
  FindMatches();
}
