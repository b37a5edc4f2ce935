/*
 * Turns enum values into text by using the number as an index into a fixed table. The NameOf
 * overload is chosen by the enum's type, names the table, and leaves the range check to Pick. The
 * tables are positional, so their order must follow the enumerators, and a change to an enum has
 * to be repeated here. The returned views point at string literals, which stay valid for the whole
 * run.
 */
#include "content/EnumNames.h"

#include <array>

namespace {

// N is deduced from the table, so the limit follows its declared size. With the nine booster
// names, value 5 gives "OVEN_BREAKER", while 9 or -1 gives "?".
template <class E, std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& names, E value) {
  const auto index = ToInt(value);
  if (index < 0 || static_cast<std::size_t>(index) >= N) return "?";
  return names[static_cast<std::size_t>(index)];
}

// The explicit size guards one side only: an extra name fails to compile, but a missing one leaves
// an empty view at the end. Plain cookies sit at 3 + 4 * (colour - 1), so COOKIE_6 is at 23; the X
// breakers lie apart, at 48 to 53.
constexpr std::array<std::string_view, 74> kItemType = {
    "NONE", "COOKIE_RAMDOM", "COOKIE_RAINBOW", "COOKIE_1", "COOKIE_1_COLUMN_BREAKER",
    "COOKIE_1_ROW_BREAKER", "COOKIE_1_BOMB_BREAKER", "COOKIE_2", "COOKIE_2_COLUMN_BREAKER",
    "COOKIE_2_ROW_BREAKER", "COOKIE_2_BOMB_BREAKER", "COOKIE_3", "COOKIE_3_COLUMN_BREAKER",
    "COOKIE_3_ROW_BREAKER", "COOKIE_3_BOMB_BREAKER", "COOKIE_4", "COOKIE_4_COLUMN_BREAKER",
    "COOKIE_4_ROW_BREAKER", "COOKIE_4_BOMB_BREAKER", "COOKIE_5", "COOKIE_5_COLUMN_BREAKER",
    "COOKIE_5_ROW_BREAKER", "COOKIE_5_BOMB_BREAKER", "COOKIE_6", "COOKIE_6_COLUMN_BREAKER",
    "COOKIE_6_ROW_BREAKER", "COOKIE_6_BOMB_BREAKER", "MARSHMALLOW", "GINGERBREAD_RANDOM",
    "GINGERBREAD_1", "GINGERBREAD_2", "GINGERBREAD_3", "GINGERBREAD_4", "GINGERBREAD_5",
    "GINGERBREAD_6", "CHOCOLATE_1_LAYER", "CHOCOLATE_2_LAYER", "CHOCOLATE_3_LAYER",
    "CHOCOLATE_4_LAYER", "CHOCOLATE_5_LAYER", "CHOCOLATE_6_LAYER", "ROCK_CANDY_RANDOM",
    "ROCK_CANDY_1", "ROCK_CANDY_2", "ROCK_CANDY_3", "ROCK_CANDY_4", "ROCK_CANDY_5", "ROCK_CANDY_6",
    "COOKIE_1_X_BREAKER", "COOKIE_2_X_BREAKER", "COOKIE_3_X_BREAKER", "COOKIE_4_X_BREAKER",
    "COOKIE_5_X_BREAKER", "COOKIE_6_X_BREAKER", "COLLECTIBLE_1", "COLLECTIBLE_2", "COLLECTIBLE_3",
    "COLLECTIBLE_4", "COLLECTIBLE_5", "COLLECTIBLE_6", "COLLECTIBLE_7", "COLLECTIBLE_8",
    "COLLECTIBLE_9", "COLLECTIBLE_10", "COLLECTIBLE_11", "COLLECTIBLE_12", "COLLECTIBLE_13",
    "COLLECTIBLE_14", "COLLECTIBLE_15", "COLLECTIBLE_16", "COLLECTIBLE_17", "COLLECTIBLE_18",
    "COLLECTIBLE_19", "COLLECTIBLE_20",
};

constexpr std::array<std::string_view, 4> kTileType = {
    "NONE", "PASS_THROUGH", "LIGHT_TILE", "DARD_TILE",
};

constexpr std::array<std::string_view, 4> kWaffleType = {
    "NONE", "WAFFLE_1", "WAFFLE_2", "WAFFLE_3",
};

constexpr std::array<std::string_view, 2> kCageType = {
    "NONE", "CAGE_1",
};

// Numbers are not interchangeable between tables: MARSHMALLOW is 3 here and 27 among the items.
constexpr std::array<std::string_view, 14> kTargetType = {
    "NONE", "SCORE", "COOKIE", "MARSHMALLOW", "WAFFLE", "COLLECTIBLE", "COLUMN_ROW_BREAKER",
    "BOMB_BREAKER", "X_BREAKER", "CAGE", "RAINBOW", "GINGERBREAD", "CHOCOLATE", "ROCK_CANDY",
};

// Column comes before row here, the reverse of the field order in Configure.
constexpr std::array<std::string_view, 9> kBoosterType = {
    "NONE", "SINGLE_BREAKER", "COLUMN_BREAKER", "ROW_BREAKER", "RAINBOW_BREAKER", "OVEN_BREAKER",
    "BEGIN_FIVE_MOVES", "BEGIN_RAINBOW_BREAKER", "BEGIN_BOMB_BREAKER",
};

// There is no NONE entry, so a zero value reads as "PREPARING_LEVEL".
constexpr std::array<std::string_view, 6> kGameState = {
    "PREPARING_LEVEL", "WAITING_USER_SWAP", "PRE_WIN_AUTO_PLAYING", "OPENING_POPUP",
    "NO_MATCHES_REGENERATING", "DESTROYING_ITEMS",
};

}  // namespace

// A new enum needs both a table above and an overload here.
std::string_view NameOf(ITEM_TYPE value) { return Pick(kItemType, value); }
std::string_view NameOf(TILE_TYPE value) { return Pick(kTileType, value); }
std::string_view NameOf(WAFFLE_TYPE value) { return Pick(kWaffleType, value); }
std::string_view NameOf(CAGE_TYPE value) { return Pick(kCageType, value); }
std::string_view NameOf(TARGET_TYPE value) { return Pick(kTargetType, value); }
std::string_view NameOf(BOOSTER_TYPE value) { return Pick(kBoosterType, value); }
std::string_view NameOf(GAME_STATE value) { return Pick(kGameState, value); }
