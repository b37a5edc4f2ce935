/*
 * Takes a piece off the board in two stages. A destroy request either spends itself on a cage or
 * starts a shrink tween. The tween's start callback counts the piece towards the targets, damages
 * neighbouring obstacles and sets off the piece's own blast; its end callback adds score, fills or
 * clears the cell and deletes the object. The `destroying` flag keeps a piece from going through
 * this twice, and the board's `destroyingItems` is raised and lowered once per shrink. The
 * remaining functions gather pieces by area, row, column or diagonal.
 */
#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace {

// Relies on the chocolate layers being consecutive enum values: a type three above the first gives
// layers = 4 and returns the type one below it, while the first itself gives 1 and returns NONE,
// so nothing is left behind.
[[nodiscard]] ITEM_TYPE LowerChocolate(ITEM_TYPE type) {
  const int layers = ToInt(type) - ToInt(ITEM_TYPE::CHOCOLATE_1_LAYER) + 1;
  return layers >= 2 && layers <= 6 ? static_cast<ITEM_TYPE>(ToInt(type) - 1) : ITEM_TYPE::NONE;
}

}  // namespace

void Item::Destroy(bool forced) {
  if (destroying) return;
  // The cage takes the hit instead; the piece stays immune until the cage's grace period ends.
  // Its mark goes too, or a later, unrelated match would still turn it into a special. A caged
  // collectible is hit the same way, as only a broken cage lets it out; it needs no grace (no hit
  // can take it) and must be free at once for an exit that it stands on.
  if (node && node->cage) {
    // Must be set before CageExplode, which starts the routine that lifts the immunity only if it
    // finds the flag up. `destroyingItems` is not raised here, since no shrink follows.
    destroying = !IsCollectible();
    next = ITEM_TYPE::NONE;
    node->CageExplode();
    return;
  }
  if (IsCollectible() && !forced) return;
  destroying = true;
  board->destroyingItems += 1;
  engine::Tweens::ScaleTo(gameObject(), engine::Vec3(0, 0, 0),
                          {.time = Configure::instance->destroyTime,
                           .ease = engine::Ease::LINEAR,
                           .onStart = [this] { OnStartDestroy(); },
                           .onComplete = [this] { OnCompleteDestroy(); }});
}

void Item::OnStartDestroy() {
  if (node) node->WaffleExplode();
  if (collectAs != ITEM_TYPE::NONE) {
    // Counted as the kind it was before a pair re-typed it, which is what the player swapped.
    const ITEM_TYPE own = type;
    // CollectItem chooses the target from `type`, so it is swapped just for the call. The blast
    // below and the chocolate step at the end need the real one back.
    type = collectAs;
    board->CollectItem(this);
    type = own;
  } else {
    board->CollectItem(this);
  }
  board->DestroyNeighborItems(this);
  // NORMAL falls through to the blast chosen by type; a combined effect replaces that blast, and
  // NONE suppresses it.
  switch (effect) {
    case BREAKER_EFFECT::NORMAL: break;
    case BREAKER_EFFECT::BIG_ROW_BREAKER: BigRowBreakerExplosion(); return;
    case BREAKER_EFFECT::BIG_COLUMN_BREAKER: BigColumnBreakerExplosion(); return;
    case BREAKER_EFFECT::CROSS: CrossBreakerExplosion(); return;
    case BREAKER_EFFECT::CROSS_X_BREAKER: CrossXBreakerExplosion(); return;
    case BREAKER_EFFECT::BOMB_X_BREAKER: BombXBreakerExplosion(); return;
    case BREAKER_EFFECT::NONE: return;
  }
  if (IsCookie())
    CookieExplosion();
  else if (IsMarshmallow())
    MarshmallowExplosion();
  else if (IsGingerbread())
    GingerbreadExplosion();
  else if (IsChocolate())
    ChocolateExplosion();
  else if (IsRockCandy())
    RockCandyExplosion();
  else if (IsCollectible())
    CollectibleExplosion();
  else if (IsBombBreaker(type))
    BombBreakerExplosion();
  else if (type == ITEM_TYPE::COOKIE_RAINBOW)
    RainbowExplosion();
  else if (IsXBreaker(type))
    XBreakerExplosion();
  else if (IsColumnBreaker(type))
    ColumnBreakerExplosion();
  else if (IsRowBreaker(type))
    RowBreakerExplosion();
}

void Item::OnCompleteDestroy() {
  const Configure& configure = *Configure::instance;
  const int perPiece =
      board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING ? configure.finishedScoreItem : configure.scoreItem;
  // Widening `perPiece` first makes the multiplication 64-bit. With 10 per piece and a `dropTime`
  // of 3, the piece adds 30.
  board->score = engine::SaturatingAdd(board->score, std::int64_t{perPiece} * board->dropTime);
  board->port().ScoreChanged(board->score);

  // A pending special wins over a lower chocolate layer. With neither, the cell is emptied, but
  // only if it still holds this piece.
  if (next != ITEM_TYPE::NONE && node) {
    if (nextSound) {
      if (IsBombBreaker(next) || IsXBreaker(next))
        board->port().Sound("bomb");
      else if (IsColumnBreaker(next) || IsRowBreaker(next))
        board->port().Sound("colRowBreaker");
      else if (next == ITEM_TYPE::COOKIE_RAINBOW)
        board->port().Sound("rainbow");
    }
    node->GenerateItem(next);
  } else if (const ITEM_TYPE lower = LowerChocolate(type); lower != ITEM_TYPE::NONE && node) {
    node->GenerateItem(lower);
    if (node->item && node->item != this)
      node->item->gameObject()->localPosition = board->NodeLocalPosition(node->i, node->j);
  } else if (node && node->item == this) {
    node->item = nullptr;
  }

  // Gives back the count taken in Destroy.
  if (destroying) {
    board->destroyingItems -= 1;
    if (dropping) {
      // A fall that ends in this same frame must not count itself off a second time.
      dropping = false;
      board->droppingItems -= 1;
    }
    engine::Destroy(gameObject());
  }
}

engine::Routine Item::ResetDestroying() {
  // The piece may be deleted during the wait, so it is held through a Ref and tested before the
  // flag is touched.
  engine::Ref<Item> self(this);
  co_await engine::Seconds(Configure::instance->destroyTime);
  if (self) self->destroying = false;
}

void Item::OnDestroy() {
  // By now the cell may already hold a successor, which must not be cleared.
  if (node && node->item == this) node->item = nullptr;
}

void Board::DestroyNeighborItems(Item* item) {
  DestroyMarshmallow(item);
  DestroyChocolate(item);
  DestroyRockCandy(item);
}

// Covers the 3x3 block including the centre. Empty cells contribute null entries, so callers must
// test each one.
std::vector<Item*> Board::ItemAround(const Node* node) const {
  std::vector<Item*> items;
  if (!node) return items;
  for (int r = node->i - 1; r <= node->i + 1; ++r)
    for (int c = node->j - 1; c <= node->j + 1; ++c)
      if (const Node* cell = GetNode(r, c)) items.push_back(cell->item);
  return items;
}

std::vector<Item*> Board::XCrossItems(const Node* node) const {
  std::vector<Item*> items;
  if (!node) return items;
  for (int r = 0; r < rows_; ++r) {
    // Each row meets the diagonals at the column distance equal to its row distance: from (3, 4),
    // row 1 gives d = 2 and columns 2 and 6. The centre row is handled apart, or its piece would
    // be listed twice. Unlike the other gatherers, this one leaves out empty cells.
    const int d = r > node->i ? r - node->i : node->i - r;
    if (d == 0) {
      if (node->item) items.push_back(node->item);
      continue;
    }
    if (const Node* left = GetNode(r, node->j - d); left && left->item) items.push_back(left->item);
    if (const Node* right = GetNode(r, node->j + d); right && right->item) items.push_back(right->item);
  }
  return items;
}

// As in RowItems, empty cells appear as null entries.
std::vector<Item*> Board::ColumnItems(int column) const {
  std::vector<Item*> items;
  for (int r = 0; r < rows_; ++r)
    if (const Node* cell = GetNode(r, column)) items.push_back(cell->item);
  return items;
}

std::vector<Item*> Board::RowItems(int row) const {
  std::vector<Item*> items;
  for (int c = 0; c < columns_; ++c)
    if (const Node* cell = GetNode(row, c)) items.push_back(cell->item);
  return items;
}
