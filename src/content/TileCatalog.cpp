/*
 * Builds the table that ties tile names to enumeration values, and answers name lookups from it.
 * The table is made once, on first use, and the four typed lookups share one linear search that
 * also compares the layer. An entry's position is its tile id, so the order of the add calls
 * matters as much as their values.
 */
#include "content/TileCatalog.h"

#include "content/ItemTypes.h"

namespace {

std::vector<TileEntry> BuildCatalog() {
  std::vector<TileEntry> entries;
  // Takes enumeration values as well as plain ints, because the loops below compute their numbers.
  auto add = [&](std::string name, LayerKind layer, auto value) {
    entries.push_back({std::move(name), layer, ToInt(value)});
  };
  add("none_tile", LayerKind::TILE, TILE_TYPE::NONE);
  add("pass_through_tile", LayerKind::TILE, TILE_TYPE::PASS_THROUGH);
  add("light_tile", LayerKind::TILE, TILE_TYPE::LIGHT_TILE);
  add("dark_tile", LayerKind::TILE, TILE_TYPE::DARD_TILE);
  add("waffle_1", LayerKind::WAFFLE, WAFFLE_TYPE::WAFFLE_1);
  add("waffle_2", LayerKind::WAFFLE, WAFFLE_TYPE::WAFFLE_2);
  add("waffle_3", LayerKind::WAFFLE, WAFFLE_TYPE::WAFFLE_3);
  add("cage_1", LayerKind::CAGE, CAGE_TYPE::CAGE_1);
  add("random_item", LayerKind::ITEM, ITEM_TYPE::COOKIE_RAMDOM);
  add("rainbow", LayerKind::ITEM, ITEM_TYPE::COOKIE_RAINBOW);
  for (int c = 1; c <= 6; ++c) {
    const std::string word(CookieColorWord(c));
    // Each colour owns four consecutive values from 3 on: colour 2 gives 7 for the plain cookie
    // and 8, 9 and 10 for its column, row and bomb breakers; colour 6 ends at 26.
    const int plain = 3 + 4 * (c - 1);
    add(word, LayerKind::ITEM, plain);
    add(word + "_column_breaker", LayerKind::ITEM, plain + 1);
    add(word + "_row_breaker", LayerKind::ITEM, plain + 2);
    add(word + "_bomb_breaker", LayerKind::ITEM, plain + 3);
    // The x breakers lie outside the blocks of four, at 48..53, yet are added here, so in table
    // order they follow their colour's bomb breaker.
    add(word + "_x_breaker", LayerKind::ITEM, 47 + c);
  }
  add("marshmallow", LayerKind::ITEM, ITEM_TYPE::MARSHMALLOW);
  add("generic_gingerbread", LayerKind::ITEM, ITEM_TYPE::GINGERBREAD_RANDOM);
  for (int c = 1; c <= 6; ++c) add(std::string(CookieColorWord(c)) + "_gingerbread", LayerKind::ITEM, 28 + c);
  // The numbered runs do not overlap: gingerbreads 29..34, chocolates 35..40, rock candies 42..47,
  // collectibles 54..73.
  for (int n = 1; n <= 6; ++n) add("chocolate_" + std::to_string(n), LayerKind::ITEM, 34 + n);
  add("generic_rock_candy", LayerKind::ITEM, ITEM_TYPE::ROCK_CANDY_RANDOM);
  for (int c = 1; c <= 6; ++c) add(std::string(CookieColorWord(c)) + "_rock_candy", LayerKind::ITEM, 41 + c);
  for (int n = 1; n <= 20; ++n) add("collectible_" + std::to_string(n), LayerKind::ITEM, 53 + n);
  return entries;
}

std::int32_t Lookup(std::string_view name, LayerKind layer) {
  for (const TileEntry& entry : TileCatalog())
    if (entry.layer == layer && entry.name == name) return entry.value;
  return 0;
}

}  // namespace

const std::vector<TileEntry>& TileCatalog() {
  // A function-local static is built on the first call and lives until the program ends, so the
  // returned reference stays valid.
  static const std::vector<TileEntry> catalog = BuildCatalog();
  return catalog;
}

TILE_TYPE TileTypeFromName(std::string_view name) {
  return static_cast<TILE_TYPE>(Lookup(name, LayerKind::TILE));
}

WAFFLE_TYPE WaffleTypeFromName(std::string_view name) {
  return static_cast<WAFFLE_TYPE>(Lookup(name, LayerKind::WAFFLE));
}

CAGE_TYPE CageTypeFromName(std::string_view name) {
  return static_cast<CAGE_TYPE>(Lookup(name, LayerKind::CAGE));
}

ITEM_TYPE ItemTypeFromName(std::string_view name) {
  return static_cast<ITEM_TYPE>(Lookup(name, LayerKind::ITEM));
}

std::string_view ColorWord(int color) {
  return CookieColorWord(color);
}
