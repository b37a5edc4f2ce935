#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "content/Enums.h"

// What each piece number stands for: its kind, the colour a new piece of it gets and the
// template it is built from. The type tests of Item, the piece factory and the asset catalogue
// all read this one table, so the number blocks are written down once.
enum class ItemKind : std::uint8_t {
  NONE,         // no piece
  RANDOM,       // a level's stand-in for a random cookie, gingerbread or rock candy
  RAINBOW,
  COOKIE,       // a plain cookie
  COLUMN_BREAKER,
  ROW_BREAKER,
  BOMB_BREAKER,
  X_BREAKER,
  MARSHMALLOW,
  GINGERBREAD,
  CHOCOLATE,    // colour 0; CHOCOLATE_n_LAYER has n layers
  ROCK_CANDY,
  COLLECTIBLE,  // colours 1..20, a numbering of their own
};

struct ItemTypeInfo {
  ITEM_TYPE type;
  ItemKind kind;
  int color;
  std::string_view templatePath;  // empty for NONE and the random stand-ins
};

inline constexpr int kItemTypeCount = 74;

// One row per piece number, in number order (ItemTypes.cpp).
extern const ItemTypeInfo kItemTypes[kItemTypeCount];

// The row of `type`; nullptr for a number outside 0..73. Inline: the run search asks for every
// cell.
[[nodiscard]] inline const ItemTypeInfo* FindItemType(ITEM_TYPE type) {
  const auto value = static_cast<std::uint32_t>(ToInt(type));
  return value < static_cast<std::uint32_t>(kItemTypeCount) ? &kItemTypes[value] : nullptr;
}
// NONE as well for a number outside the table.
[[nodiscard]] inline ItemKind ItemKindOf(ITEM_TYPE type) {
  const ItemTypeInfo* row = FindItemType(type);
  return row ? row->kind : ItemKind::NONE;
}
// The type of `kind` with `color` (1..6 for the cookie kinds, gingerbread and rock candy, 1..20
// for collectibles); NONE when there is none.
[[nodiscard]] ITEM_TYPE ItemOfKind(ItemKind kind, int color);
// The template a piece of `type` is built from; empty when none is.
[[nodiscard]] const std::string& TemplatePathOf(ITEM_TYPE type);
// Whether `path` is the template of some piece type.
[[nodiscard]] bool IsItemTemplate(std::string_view path);

// "blue" … "yellow" and "Blue" … "Yellow" for the cookie colours 1..6; empty otherwise.
[[nodiscard]] std::string_view CookieColorWord(int color);
[[nodiscard]] std::string_view CookieColorTitle(int color);
