/*
 * Answers what a piece number is and converts between numbers of the same colour. Every answer
 * comes from the item-type table: the tests look up a type's row and compare its kind, while the
 * conversions take the colour from the row and ask `ItemOfKind` for the wanted kind. Nothing here
 * touches a piece's state, so the functions work on bare types.
 */
#include "content/Item.h"

#include <cmath>

#include "content/ItemTypes.h"

namespace {

// A number outside the table matches no kind, not even `ItemKind::NONE`, whereas `ItemKindOf`
// reports NONE for it.
[[nodiscard]] bool Is(ITEM_TYPE type, ItemKind kind) {
  const ItemTypeInfo* row = FindItemType(type);
  return row && row->kind == kind;
}

// Colour of the cookie family (plain, breakers, X breaker) `type` belongs to; 0 for none.
[[nodiscard]] int FamilyColor(ITEM_TYPE type) {
  // Gingerbread, rock candy and collectibles have colours too and must be kept out: GINGERBREAD_2
  // would otherwise convert to COOKIE_2.
  switch (ItemKindOf(type)) {
    case ItemKind::COOKIE:
    case ItemKind::COLUMN_BREAKER:
    case ItemKind::ROW_BREAKER:
    case ItemKind::BOMB_BREAKER:
    // No null test is needed: `ItemKindOf` reports these kinds only for a type that has a row.
    case ItemKind::X_BREAKER: return FindItemType(type)->color;
    default: return 0;
  }
}

// COOKIE_3_ROW_BREAKER with BOMB_BREAKER goes through colour 3 to COOKIE_3_BOMB_BREAKER. Outside a
// family the colour is 0, for which `ItemOfKind` gives NONE.
[[nodiscard]] ITEM_TYPE FamilyMember(ITEM_TYPE check, ItemKind kind) { return ItemOfKind(kind, FamilyColor(check)); }

}  // namespace

bool Item::IsCookie(ITEM_TYPE check) { return Is(check, ItemKind::COOKIE); }
bool Item::IsCollectible(ITEM_TYPE check) { return Is(check, ItemKind::COLLECTIBLE); }
bool Item::IsGingerbread(ITEM_TYPE check) { return Is(check, ItemKind::GINGERBREAD); }
bool Item::IsMarshmallow(ITEM_TYPE check) { return Is(check, ItemKind::MARSHMALLOW); }
bool Item::IsChocolate(ITEM_TYPE check) { return Is(check, ItemKind::CHOCOLATE); }
bool Item::IsRockCandy(ITEM_TYPE check) { return Is(check, ItemKind::ROCK_CANDY); }

// Collectibles leave the board only by being collected.
bool Item::Destroyable(ITEM_TYPE check) { return FindItemType(check) && !IsCollectible(check); }

// NONE and the random stand-ins pass: they never stand on the board.
bool Item::Matchable(ITEM_TYPE check) {
  // An unknown number reads as kind NONE below and would pass as matchable without this test.
  if (!FindItemType(check)) return false;
  switch (ItemKindOf(check)) {
    case ItemKind::RAINBOW:
    case ItemKind::MARSHMALLOW:
    case ItemKind::CHOCOLATE:
    case ItemKind::ROCK_CANDY:
    case ItemKind::COLLECTIBLE: return false;
    default: return true;
  }
}

bool Item::MovableType(ITEM_TYPE check) { return FindItemType(check) && !IsChocolate(check) && !IsRockCandy(check); }

bool Item::IsColumnBreaker(ITEM_TYPE check) { return Is(check, ItemKind::COLUMN_BREAKER); }
bool Item::IsRowBreaker(ITEM_TYPE check) { return Is(check, ItemKind::ROW_BREAKER); }
bool Item::IsBombBreaker(ITEM_TYPE check) { return Is(check, ItemKind::BOMB_BREAKER); }
bool Item::IsXBreaker(ITEM_TYPE check) { return Is(check, ItemKind::X_BREAKER); }

// The rainbow does not count as a breaker here.
bool Item::IsBreaker(ITEM_TYPE check) {
  return IsColumnBreaker(check) || IsRowBreaker(check) || IsBombBreaker(check) || IsXBreaker(check);
}

ITEM_TYPE Item::GetCookie(ITEM_TYPE check) { return FamilyMember(check, ItemKind::COOKIE); }
ITEM_TYPE Item::GetColumnBreaker(ITEM_TYPE check) { return FamilyMember(check, ItemKind::COLUMN_BREAKER); }
ITEM_TYPE Item::GetRowBreaker(ITEM_TYPE check) { return FamilyMember(check, ItemKind::ROW_BREAKER); }
ITEM_TYPE Item::GetBombBreaker(ITEM_TYPE check) { return FamilyMember(check, ItemKind::BOMB_BREAKER); }
ITEM_TYPE Item::GetXBreaker(ITEM_TYPE check) { return FamilyMember(check, ItemKind::X_BREAKER); }

ITEM_TYPE Item::GetColRowBreaker(ITEM_TYPE check, engine::Vec3 direction) {
  // Only the sizes matter, not the signs: (-2, 1) is horizontal, while (1, 1) is a tie and counts
  // as vertical.
  const bool horizontal = std::abs(direction.x) > std::abs(direction.y);
  return horizontal ? GetRowBreaker(check) : GetColumnBreaker(check);
}

// Unlike `FamilyColor`, this gives the colour of any kind: 2 for GINGERBREAD_2, 15 for
// COLLECTIBLE_15.
int Item::ColorOf(ITEM_TYPE check) {
  const ItemTypeInfo* row = FindItemType(check);
  return row ? row->color : 0;
}

ITEM_TYPE Item::CookieOfColor(int color) { return ItemOfKind(ItemKind::COOKIE, color); }
ITEM_TYPE Item::GingerbreadOfColor(int color) { return ItemOfKind(ItemKind::GINGERBREAD, color); }
ITEM_TYPE Item::RockCandyOfColor(int color) { return ItemOfKind(ItemKind::ROCK_CANDY, color); }
