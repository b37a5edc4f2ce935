#include "content/Item.h"

#include <cmath>

namespace {

[[nodiscard]] constexpr int Value(ITEM_TYPE t) { return ToInt(t); }
[[nodiscard]] constexpr bool Between(ITEM_TYPE t, int low, int high) {
  return Value(t) >= low && Value(t) <= high;
}
[[nodiscard]] constexpr ITEM_TYPE Type(int value) { return static_cast<ITEM_TYPE>(value); }

// Position within a colour block of four: 0 plain, 1 column, 2 row, 3 bomb; -1 outside 3..26.
[[nodiscard]] constexpr int KindInBlock(ITEM_TYPE t) {
  return Between(t, 3, 26) ? (Value(t) - 3) % 4 : -1;
}

// Colour of the cookie family (plain, breakers, X breaker) `t` belongs to; 0 for none.
[[nodiscard]] constexpr int FamilyColor(ITEM_TYPE t) {
  if (Between(t, 3, 26)) return (Value(t) - 3) / 4 + 1;
  if (Between(t, 48, 53)) return Value(t) - 47;
  return 0;
}

[[nodiscard]] constexpr ITEM_TYPE BlockMember(ITEM_TYPE check, int kind) {
  const int c = FamilyColor(check);
  return c == 0 ? ITEM_TYPE::NONE : Type(3 + 4 * (c - 1) + kind);
}

}  // namespace

bool Item::IsCookie(ITEM_TYPE check) { return KindInBlock(check) == 0; }
bool Item::IsCollectible(ITEM_TYPE check) { return Between(check, 54, 73); }
bool Item::IsGingerbread(ITEM_TYPE check) { return Between(check, 29, 34); }
bool Item::IsMarshmallow(ITEM_TYPE check) { return check == ITEM_TYPE::MARSHMALLOW; }
bool Item::IsChocolate(ITEM_TYPE check) { return Between(check, 35, 40); }
bool Item::IsRockCandy(ITEM_TYPE check) { return Between(check, 42, 47); }

bool Item::Destroyable(ITEM_TYPE check) { return Between(check, 0, 53); }

bool Item::Matchable(ITEM_TYPE check) {
  return Between(check, 0, 53) && check != ITEM_TYPE::COOKIE_RAINBOW && !IsMarshmallow(check) &&
         !IsChocolate(check) && !IsRockCandy(check);
}

bool Item::MovableType(ITEM_TYPE check) {
  return Between(check, 0, 73) && !IsChocolate(check) && !IsRockCandy(check);
}

bool Item::IsColumnBreaker(ITEM_TYPE check) { return KindInBlock(check) == 1; }
bool Item::IsRowBreaker(ITEM_TYPE check) { return KindInBlock(check) == 2; }
bool Item::IsBombBreaker(ITEM_TYPE check) { return KindInBlock(check) == 3; }
bool Item::IsXBreaker(ITEM_TYPE check) { return Between(check, 48, 53); }

bool Item::IsBreaker(ITEM_TYPE check) {
  return IsColumnBreaker(check) || IsRowBreaker(check) || IsBombBreaker(check) || IsXBreaker(check);
}

ITEM_TYPE Item::GetCookie(ITEM_TYPE check) { return BlockMember(check, 0); }
ITEM_TYPE Item::GetColumnBreaker(ITEM_TYPE check) { return BlockMember(check, 1); }
ITEM_TYPE Item::GetRowBreaker(ITEM_TYPE check) { return BlockMember(check, 2); }
ITEM_TYPE Item::GetBombBreaker(ITEM_TYPE check) { return BlockMember(check, 3); }

ITEM_TYPE Item::GetXBreaker(ITEM_TYPE check) {
  const int c = FamilyColor(check);
  return c == 0 ? ITEM_TYPE::NONE : Type(47 + c);
}

ITEM_TYPE Item::GetColRowBreaker(ITEM_TYPE check, engine::Vec3 direction) {
  const bool horizontal = std::abs(direction.x) > std::abs(direction.y);
  return horizontal ? GetRowBreaker(check) : GetColumnBreaker(check);
}

int Item::ColorOf(ITEM_TYPE check) {
  if (const int c = FamilyColor(check); c != 0) return c;
  if (IsGingerbread(check)) return Value(check) - 28;
  if (IsRockCandy(check)) return Value(check) - 41;
  if (IsCollectible(check)) return Value(check) - 53;
  return 0;
}

ITEM_TYPE Item::CookieOfColor(int color) {
  return color >= 1 && color <= 6 ? Type(3 + 4 * (color - 1)) : ITEM_TYPE::NONE;
}

ITEM_TYPE Item::GingerbreadOfColor(int color) {
  return color >= 1 && color <= 6 ? Type(28 + color) : ITEM_TYPE::NONE;
}

ITEM_TYPE Item::RockCandyOfColor(int color) {
  return color >= 1 && color <= 6 ? Type(41 + color) : ITEM_TYPE::NONE;
}
