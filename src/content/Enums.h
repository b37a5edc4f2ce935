/*
 * Defines the fixed numbers that level data, pieces and board rules exchange. `ITEM_TYPE` carries
 * the most weight: its number is also the row index into the item-type table, from which kind,
 * colour and template are read. The other enumerations name cell layers, goals, boosters, states
 * and directions. `ToInt` turns any of them back into its number.
 */
#pragma once

#include <cstdint>

// The game's enumerations. Level files and saved data carry these numbers, so every value is fixed.
//
// Some names keep their original spelling on purpose, here and across the game (COOKIE_RAMDOM,
// DARD_TILE, Item::mousePostion, Item::TwoXBreakerDestory, GameData::SaveOpendedLevel, the
// "exellent" clip): other code, tools and designers know them letter for letter.

enum class ITEM_TYPE : std::int32_t {
  // Zero has to stay the empty value: weighted draws return `Kind{}` when there is nothing to
  // draw, and the kind-and-colour table leaves its gaps value-initialised.
  NONE = 0,
  COOKIE_RAMDOM = 1,
  COOKIE_RAINBOW = 2,
  COOKIE_1 = 3,
  // Colours 1 to 6 take four numbers each: cookie, column, row, bomb. Colour c starts at 3 + 4 *
  // (c - 1), so colour 3 starts at 11 and its row breaker is 13.
  COOKIE_1_COLUMN_BREAKER = 4,
  COOKIE_1_ROW_BREAKER = 5,
  COOKIE_1_BOMB_BREAKER = 6,
  COOKIE_2 = 7,
  COOKIE_2_COLUMN_BREAKER = 8,
  COOKIE_2_ROW_BREAKER = 9,
  COOKIE_2_BOMB_BREAKER = 10,
  COOKIE_3 = 11,
  COOKIE_3_COLUMN_BREAKER = 12,
  COOKIE_3_ROW_BREAKER = 13,
  COOKIE_3_BOMB_BREAKER = 14,
  COOKIE_4 = 15,
  COOKIE_4_COLUMN_BREAKER = 16,
  COOKIE_4_ROW_BREAKER = 17,
  COOKIE_4_BOMB_BREAKER = 18,
  COOKIE_5 = 19,
  COOKIE_5_COLUMN_BREAKER = 20,
  COOKIE_5_ROW_BREAKER = 21,
  COOKIE_5_BOMB_BREAKER = 22,
  COOKIE_6 = 23,
  COOKIE_6_COLUMN_BREAKER = 24,
  COOKIE_6_ROW_BREAKER = 25,
  COOKIE_6_BOMB_BREAKER = 26,
  MARSHMALLOW = 27,
  GINGERBREAD_RANDOM = 28,
  GINGERBREAD_1 = 29,
  GINGERBREAD_2 = 30,
  GINGERBREAD_3 = 31,
  GINGERBREAD_4 = 32,
  GINGERBREAD_5 = 33,
  GINGERBREAD_6 = 34,
  CHOCOLATE_1_LAYER = 35,
  CHOCOLATE_2_LAYER = 36,
  CHOCOLATE_3_LAYER = 37,
  CHOCOLATE_4_LAYER = 38,
  CHOCOLATE_5_LAYER = 39,
  CHOCOLATE_6_LAYER = 40,
  ROCK_CANDY_RANDOM = 41,
  ROCK_CANDY_1 = 42,
  ROCK_CANDY_2 = 43,
  ROCK_CANDY_3 = 44,
  ROCK_CANDY_4 = 45,
  ROCK_CANDY_5 = 46,
  ROCK_CANDY_6 = 47,
  // X breakers stand outside the blocks of four, so a range test on 3..26 misses them. Colour c is
  // 47 + c.
  COOKIE_1_X_BREAKER = 48,
  COOKIE_2_X_BREAKER = 49,
  COOKIE_3_X_BREAKER = 50,
  COOKIE_4_X_BREAKER = 51,
  COOKIE_5_X_BREAKER = 52,
  COOKIE_6_X_BREAKER = 53,
  COLLECTIBLE_1 = 54,
  COLLECTIBLE_2 = 55,
  COLLECTIBLE_3 = 56,
  COLLECTIBLE_4 = 57,
  COLLECTIBLE_5 = 58,
  COLLECTIBLE_6 = 59,
  COLLECTIBLE_7 = 60,
  COLLECTIBLE_8 = 61,
  COLLECTIBLE_9 = 62,
  COLLECTIBLE_10 = 63,
  COLLECTIBLE_11 = 64,
  COLLECTIBLE_12 = 65,
  COLLECTIBLE_13 = 66,
  COLLECTIBLE_14 = 67,
  COLLECTIBLE_15 = 68,
  COLLECTIBLE_16 = 69,
  COLLECTIBLE_17 = 70,
  COLLECTIBLE_18 = 71,
  COLLECTIBLE_19 = 72,
  // The highest number. A value added after it needs its own table row and a larger
  // `kItemTypeCount`; until then `FindItemType` returns nullptr for it.
  COLLECTIBLE_20 = 73,
};

enum class TILE_TYPE : std::int32_t {
  NONE = 0,
  PASS_THROUGH = 1,
  LIGHT_TILE = 2,
  DARD_TILE = 3,
};

enum class WAFFLE_TYPE : std::int32_t {
  NONE = 0,
  WAFFLE_1 = 1,
  WAFFLE_2 = 2,
  WAFFLE_3 = 3,
};

enum class CAGE_TYPE : std::int32_t {
  NONE = 0,
  CAGE_1 = 1,
};

enum class TARGET_TYPE : std::int32_t {
  // Marks an unused target slot, so `LevelData::HasTarget(NONE)` is true while any of the four
  // slots is unset.
  NONE = 0,
  SCORE = 1,
  COOKIE = 2,
  MARSHMALLOW = 3,
  WAFFLE = 4,
  COLLECTIBLE = 5,
  COLUMN_ROW_BREAKER = 6,
  BOMB_BREAKER = 7,
  X_BREAKER = 8,
  CAGE = 9,
  RAINBOW = 10,
  GINGERBREAD = 11,
  CHOCOLATE = 12,
  ROCK_CANDY = 13,
};

enum class BOOSTER_TYPE : std::int32_t {
  NONE = 0,
  SINGLE_BREAKER = 1,
  COLUMN_BREAKER = 2,
  ROW_BREAKER = 3,
  RAINBOW_BREAKER = 4,
  OVEN_BREAKER = 5,
  BEGIN_FIVE_MOVES = 6,
  BEGIN_RAINBOW_BREAKER = 7,
  BEGIN_BOMB_BREAKER = 8,
};

enum class GAME_STATE : std::int32_t {
  PREPARING_LEVEL = 0,
  WAITING_USER_SWAP = 1,
  PRE_WIN_AUTO_PLAYING = 2,
  OPENING_POPUP = 3,
  NO_MATCHES_REGENERATING = 4,
  DESTROYING_ITEMS = 5,
};

enum class FIND_DIRECTION : std::int32_t {
  NONE = 0,
  ROW = 1,
  COLUMN = 2,
};

enum class SWAP_DIRECTION : std::int32_t {
  // The directions after this one run clockwise from the top.
  NONE = 0,
  TOP = 1,
  RIGHT = 2,
  BOTTOM = 3,
  LEFT = 4,
};

// NONE is 6, not 0: a fresh breaker explodes NORMAL.
enum class BREAKER_EFFECT : std::int32_t {
  NORMAL = 0,
  BIG_ROW_BREAKER = 1,
  BIG_COLUMN_BREAKER = 2,
  CROSS = 3,
  CROSS_X_BREAKER = 4,
  BOMB_X_BREAKER = 5,
  NONE = 6,
};

enum class MAP_LEVEL_STATUS : std::int32_t {
  LOCKED = 0,
  CURRENT = 1,
  OPENED = 2,
};

// Underlying number of any of the enumerations above.
template <class E>
[[nodiscard]] constexpr std::int32_t ToInt(E value) {
  return static_cast<std::int32_t>(value);
}
