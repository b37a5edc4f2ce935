/*
 * Gives each kind of piece its explosion: a sound through the board's port, a pooled effect where
 * the piece stands (the collectible has none) and, for breakers, blasts on other cells with
 * stripes or a burst. The breaker methods go through ColumnDestroy, RowDestroy, BombBreakerDestroy
 * or XBreakerDestroy, which ask the board for the pieces in reach and hand them to DestroyReach.
 * Those four do nothing for a piece without a node, while the sounds need its board.
 */
#include <string>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "content/LevelLoader.h"
#include "destroy/EffectPlacement.h"
#include "engine/GameObject.h"

namespace {

// Colour of a piece whose type is of the wanted kind; 0 (no visual) otherwise.
[[nodiscard]] int ColorIf(bool kind, ITEM_TYPE type) { return kind ? Item::ColorOf(type) : 0; }

[[nodiscard]] engine::Vec3 PositionOf(const Item& item) { return item.gameObject()->position(); }

// Null entries are skipped. A rainbow's colour is played before the rainbow itself is destroyed,
// while `destroying` still tells whether it was set off earlier. LevelLoader::instance must exist
// once such a rainbow is in reach.
void DestroyReach(Item& self, const std::vector<Item*>& reach) {
  for (Item* piece : reach) {
    if (!piece) continue;
    // A rainbow already set off has played its colour; a second blast must not play another.
    if (piece->type == ITEM_TYPE::COOKIE_RAINBOW && !piece->destroying)
      self.DestroyItemsSameColor(LevelLoader::instance->RandomColor());
    // Also called for a piece already being destroyed; the flag holds back only the rainbow's
    // colour.
    piece->Destroy(false);
  }
}

}  // namespace

void Item::CookieExplosion() {
  board->port().Sound("cookieCrush");
  PlacePooledEffect(Configure::CookieExplosion(ColorIf(IsCookie(), type)), PositionOf(*this));
}

void Item::GingerbreadExplosion() {
  board->port().Sound("gingerbreadExplode");
  PlacePooledEffect(Configure::CookieExplosion(ColorIf(IsGingerbread(), type)), PositionOf(*this));
}

void Item::RockCandyExplosion() {
  board->port().Sound("rockCandyExplode");
  PlacePooledEffect(Configure::CookieExplosion(ColorIf(IsRockCandy(), type)), PositionOf(*this));
}

void Item::MarshmallowExplosion() {
  board->port().Sound("marshmallowExplode");
  PlacePooledEffect(Configure::MarshmallowExplosion(), PositionOf(*this));
}

void Item::ChocolateExplosion() {
  board->port().Sound("chocolateExplode");
  PlacePooledEffect(Configure::ChocolateExplosion(), PositionOf(*this));
}

void Item::CollectibleExplosion() { board->port().Sound("collectibleExplode"); }

void Item::RainbowExplosion() {
  board->port().Sound("rainbowExplode");
  PlacePooledEffect(Configure::RainbowExplosion(), PositionOf(*this));
}

void Item::ColumnBreakerExplosion() {
  board->port().Sound("colRowBreakerExplode");
  ColumnDestroy(-1);
  const int color = ColorIf(IsColumnBreaker(type), type);
  PlacePooledEffect(Configure::ColRowBreaker(color), PositionOf(*this));
  PlaceStripe(Configure::ColumnBreakerAnimation(color), PositionOf(*this), 0);
}

void Item::RowBreakerExplosion() {
  board->port().Sound("colRowBreakerExplode");
  RowDestroy(-1);
  const int color = ColorIf(IsRowBreaker(type), type);
  PlacePooledEffect(Configure::ColRowBreaker(color), PositionOf(*this));
  // A row uses the column's stripe turned 90 degrees, so no separate row picture is looked up.
  PlaceStripe(Configure::ColumnBreakerAnimation(color), PositionOf(*this), 90);
}

void Item::BigColumnBreakerExplosion() {
  board->port().Sound("colRowBreakerExplode");
  // The 0 only avoids reading a null node; without a node the three ColumnDestroy calls return at
  // once.
  const int j = node ? node->j : 0;
  ColumnDestroy(j - 1);
  ColumnDestroy(j);
  ColumnDestroy(j + 1);
  const int color = ColorIf(IsColumnBreaker(type), type);
  PlacePooledEffect(Configure::ColRowBreaker(color), PositionOf(*this));
  PlaceStripe(Configure::BigColumnBreakerAnimation(color), PositionOf(*this), 0);
}

void Item::BigRowBreakerExplosion() {
  board->port().Sound("colRowBreakerExplode");
  const int i = node ? node->i : 0;
  RowDestroy(i - 1);
  RowDestroy(i);
  RowDestroy(i + 1);
  const int color = ColorIf(IsRowBreaker(type), type);
  PlacePooledEffect(Configure::ColRowBreaker(color), PositionOf(*this));
  PlaceStripe(Configure::BigColumnBreakerAnimation(color), PositionOf(*this), 90);
}

void Item::CrossBreakerExplosion() {
  board->port().Sound("colRowBreakerExplode");
  ColumnDestroy(-1);
  RowDestroy(-1);
  // No kind test as in ColorIf: the colour is that of whatever GetCookie gives for the type, so it
  // does not depend on the piece being a row or column breaker.
  const int color = ColorOf(GetCookie(type));
  PlacePooledEffect(Configure::ColRowBreaker(color), PositionOf(*this));
  PlaceStripe(Configure::ColumnBreakerAnimation(color), PositionOf(*this), 0);
  PlaceStripe(Configure::ColumnBreakerAnimation(color), PositionOf(*this), 90);
}

void Item::XBreakerExplosion() {
  board->port().Sound("colRowBreakerExplode");
  XBreakerDestroy();
  const int color = ColorOf(GetCookie(type));
  PlacePooledEffect(Configure::ColRowBreaker(color), PositionOf(*this));
  PlaceStripe(Configure::ColumnBreakerAnimation(color), PositionOf(*this), 45);
  PlaceStripe(Configure::ColumnBreakerAnimation(color), PositionOf(*this), -45);
}

void Item::BombBreakerExplosion() {
  board->port().Sound("bombExplode");
  BombBreakerDestroy();
  engine::Vec3 at = PositionOf(*this);
  // The same depth as the stripes, in front of the board; x and y stay the piece's own.
  at.z = -12;
  PlacePooledEffect(Configure::BreakerExplosion(ColorIf(IsBombBreaker(type), type)), at);
}

// Runs both explosions in full, so the sound is asked for twice and four stripes are placed, at 0,
// 90, 45 and -45 degrees.
void Item::CrossXBreakerExplosion() {
  CrossBreakerExplosion();
  XBreakerExplosion();
}

void Item::BombXBreakerExplosion() {
  BombBreakerExplosion();
  XBreakerExplosion();
}

// -1 stands for the piece's own column, so a big breaker in column 0, which asks for j - 1 = -1,
// gets column 0 again.
void Item::ColumnDestroy(int col) {
  if (!node) return;
  DestroyReach(*this, board->ColumnItems(col == -1 ? node->j : col));
}

void Item::RowDestroy(int row) {
  if (!node) return;
  DestroyReach(*this, board->RowItems(row == -1 ? node->i : row));
}

void Item::BombBreakerDestroy() {
  if (node) DestroyReach(*this, board->ItemAround(node));
}

void Item::XBreakerDestroy() {
  if (node) DestroyReach(*this, board->XCrossItems(node));
}
