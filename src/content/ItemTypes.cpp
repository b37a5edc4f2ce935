/*
 * Holds the table that says what each piece number is, and answers lookups in both directions.
 * From number to properties, a row is found by indexing, which works only while row n describes
 * type n; a compile-time check enforces that. From kind and colour to number, a second table is
 * derived from the first at compile time, so the two cannot disagree. Template paths are
 * additionally kept as ready-made strings, built on first use. Callers get empty or NONE results
 * for values out of range, not errors.
 */
#include "content/ItemTypes.h"

#include <array>
#include <string>

// Being constexpr lets the order check and the reverse table below read the rows at compile time.
// A constexpr array is normally private to its source file; the extern declaration in the header,
// included above, is what makes this one visible to others. To change a piece's kind, colour or
// template, edit its row here; the lookups follow.
constexpr ItemTypeInfo kItemTypes[kItemTypeCount] = {
    {ITEM_TYPE::NONE,                    ItemKind::NONE,            0, ""},
    {ITEM_TYPE::COOKIE_RAMDOM,           ItemKind::RANDOM,          0, ""},
    {ITEM_TYPE::COOKIE_RAINBOW,          ItemKind::RAINBOW,         0, "Prefabs/Cookies/rainbow"},
    {ITEM_TYPE::COOKIE_1,                ItemKind::COOKIE,          1, "Prefabs/Cookies/blue"},
    {ITEM_TYPE::COOKIE_1_COLUMN_BREAKER, ItemKind::COLUMN_BREAKER,  1, "Prefabs/Cookies/blue_column_breaker"},
    {ITEM_TYPE::COOKIE_1_ROW_BREAKER,    ItemKind::ROW_BREAKER,     1, "Prefabs/Cookies/blue_row_breaker"},
    {ITEM_TYPE::COOKIE_1_BOMB_BREAKER,   ItemKind::BOMB_BREAKER,    1, "Prefabs/Cookies/blue_bomb_breaker"},
    {ITEM_TYPE::COOKIE_2,                ItemKind::COOKIE,          2, "Prefabs/Cookies/green"},
    {ITEM_TYPE::COOKIE_2_COLUMN_BREAKER, ItemKind::COLUMN_BREAKER,  2, "Prefabs/Cookies/green_column_breaker"},
    {ITEM_TYPE::COOKIE_2_ROW_BREAKER,    ItemKind::ROW_BREAKER,     2, "Prefabs/Cookies/green_row_breaker"},
    {ITEM_TYPE::COOKIE_2_BOMB_BREAKER,   ItemKind::BOMB_BREAKER,    2, "Prefabs/Cookies/green_bomb_breaker"},
    {ITEM_TYPE::COOKIE_3,                ItemKind::COOKIE,          3, "Prefabs/Cookies/orange"},
    {ITEM_TYPE::COOKIE_3_COLUMN_BREAKER, ItemKind::COLUMN_BREAKER,  3, "Prefabs/Cookies/orange_column_breaker"},
    {ITEM_TYPE::COOKIE_3_ROW_BREAKER,    ItemKind::ROW_BREAKER,     3, "Prefabs/Cookies/orange_row_breaker"},
    {ITEM_TYPE::COOKIE_3_BOMB_BREAKER,   ItemKind::BOMB_BREAKER,    3, "Prefabs/Cookies/orange_bomb_breaker"},
    {ITEM_TYPE::COOKIE_4,                ItemKind::COOKIE,          4, "Prefabs/Cookies/purple"},
    {ITEM_TYPE::COOKIE_4_COLUMN_BREAKER, ItemKind::COLUMN_BREAKER,  4, "Prefabs/Cookies/purple_column_breaker"},
    {ITEM_TYPE::COOKIE_4_ROW_BREAKER,    ItemKind::ROW_BREAKER,     4, "Prefabs/Cookies/purple_row_breaker"},
    {ITEM_TYPE::COOKIE_4_BOMB_BREAKER,   ItemKind::BOMB_BREAKER,    4, "Prefabs/Cookies/purple_bomb_breaker"},
    {ITEM_TYPE::COOKIE_5,                ItemKind::COOKIE,          5, "Prefabs/Cookies/red"},
    {ITEM_TYPE::COOKIE_5_COLUMN_BREAKER, ItemKind::COLUMN_BREAKER,  5, "Prefabs/Cookies/red_column_breaker"},
    {ITEM_TYPE::COOKIE_5_ROW_BREAKER,    ItemKind::ROW_BREAKER,     5, "Prefabs/Cookies/red_row_breaker"},
    {ITEM_TYPE::COOKIE_5_BOMB_BREAKER,   ItemKind::BOMB_BREAKER,    5, "Prefabs/Cookies/red_bomb_breaker"},
    {ITEM_TYPE::COOKIE_6,                ItemKind::COOKIE,          6, "Prefabs/Cookies/yellow"},
    {ITEM_TYPE::COOKIE_6_COLUMN_BREAKER, ItemKind::COLUMN_BREAKER,  6, "Prefabs/Cookies/yellow_column_breaker"},
    {ITEM_TYPE::COOKIE_6_ROW_BREAKER,    ItemKind::ROW_BREAKER,     6, "Prefabs/Cookies/yellow_row_breaker"},
    {ITEM_TYPE::COOKIE_6_BOMB_BREAKER,   ItemKind::BOMB_BREAKER,    6, "Prefabs/Cookies/yellow_bomb_breaker"},
    {ITEM_TYPE::MARSHMALLOW,             ItemKind::MARSHMALLOW,     0, "Prefabs/Items/marshmallow"},
    {ITEM_TYPE::GINGERBREAD_RANDOM,      ItemKind::RANDOM,          0, ""},
    {ITEM_TYPE::GINGERBREAD_1,           ItemKind::GINGERBREAD,     1, "Prefabs/Items/gingerbread_1"},
    {ITEM_TYPE::GINGERBREAD_2,           ItemKind::GINGERBREAD,     2, "Prefabs/Items/gingerbread_2"},
    {ITEM_TYPE::GINGERBREAD_3,           ItemKind::GINGERBREAD,     3, "Prefabs/Items/gingerbread_3"},
    {ITEM_TYPE::GINGERBREAD_4,           ItemKind::GINGERBREAD,     4, "Prefabs/Items/gingerbread_4"},
    {ITEM_TYPE::GINGERBREAD_5,           ItemKind::GINGERBREAD,     5, "Prefabs/Items/gingerbread_5"},
    {ITEM_TYPE::GINGERBREAD_6,           ItemKind::GINGERBREAD,     6, "Prefabs/Items/gingerbread_6"},
    {ITEM_TYPE::CHOCOLATE_1_LAYER,       ItemKind::CHOCOLATE,       0, "Prefabs/Items/chocolate_1"},
    {ITEM_TYPE::CHOCOLATE_2_LAYER,       ItemKind::CHOCOLATE,       0, "Prefabs/Items/chocolate_2"},
    {ITEM_TYPE::CHOCOLATE_3_LAYER,       ItemKind::CHOCOLATE,       0, "Prefabs/Items/chocolate_3"},
    {ITEM_TYPE::CHOCOLATE_4_LAYER,       ItemKind::CHOCOLATE,       0, "Prefabs/Items/chocolate_4"},
    {ITEM_TYPE::CHOCOLATE_5_LAYER,       ItemKind::CHOCOLATE,       0, "Prefabs/Items/chocolate_5"},
    {ITEM_TYPE::CHOCOLATE_6_LAYER,       ItemKind::CHOCOLATE,       0, "Prefabs/Items/chocolate_6"},
    {ITEM_TYPE::ROCK_CANDY_RANDOM,       ItemKind::RANDOM,          0, ""},
    {ITEM_TYPE::ROCK_CANDY_1,            ItemKind::ROCK_CANDY,      1, "Prefabs/Items/rock_candy_1"},
    {ITEM_TYPE::ROCK_CANDY_2,            ItemKind::ROCK_CANDY,      2, "Prefabs/Items/rock_candy_2"},
    {ITEM_TYPE::ROCK_CANDY_3,            ItemKind::ROCK_CANDY,      3, "Prefabs/Items/rock_candy_3"},
    {ITEM_TYPE::ROCK_CANDY_4,            ItemKind::ROCK_CANDY,      4, "Prefabs/Items/rock_candy_4"},
    {ITEM_TYPE::ROCK_CANDY_5,            ItemKind::ROCK_CANDY,      5, "Prefabs/Items/rock_candy_5"},
    {ITEM_TYPE::ROCK_CANDY_6,            ItemKind::ROCK_CANDY,      6, "Prefabs/Items/rock_candy_6"},
    {ITEM_TYPE::COOKIE_1_X_BREAKER,      ItemKind::X_BREAKER,       1, "Prefabs/Cookies/blue_x_breaker"},
    {ITEM_TYPE::COOKIE_2_X_BREAKER,      ItemKind::X_BREAKER,       2, "Prefabs/Cookies/green_x_breaker"},
    {ITEM_TYPE::COOKIE_3_X_BREAKER,      ItemKind::X_BREAKER,       3, "Prefabs/Cookies/orange_x_breaker"},
    {ITEM_TYPE::COOKIE_4_X_BREAKER,      ItemKind::X_BREAKER,       4, "Prefabs/Cookies/purple_x_breaker"},
    {ITEM_TYPE::COOKIE_5_X_BREAKER,      ItemKind::X_BREAKER,       5, "Prefabs/Cookies/red_x_breaker"},
    {ITEM_TYPE::COOKIE_6_X_BREAKER,      ItemKind::X_BREAKER,       6, "Prefabs/Cookies/yellow_x_breaker"},
    {ITEM_TYPE::COLLECTIBLE_1,           ItemKind::COLLECTIBLE,     1, "Prefabs/Items/collectible_1"},
    {ITEM_TYPE::COLLECTIBLE_2,           ItemKind::COLLECTIBLE,     2, "Prefabs/Items/collectible_2"},
    {ITEM_TYPE::COLLECTIBLE_3,           ItemKind::COLLECTIBLE,     3, "Prefabs/Items/collectible_3"},
    {ITEM_TYPE::COLLECTIBLE_4,           ItemKind::COLLECTIBLE,     4, "Prefabs/Items/collectible_4"},
    {ITEM_TYPE::COLLECTIBLE_5,           ItemKind::COLLECTIBLE,     5, "Prefabs/Items/collectible_5"},
    {ITEM_TYPE::COLLECTIBLE_6,           ItemKind::COLLECTIBLE,     6, "Prefabs/Items/collectible_6"},
    {ITEM_TYPE::COLLECTIBLE_7,           ItemKind::COLLECTIBLE,     7, "Prefabs/Items/collectible_7"},
    {ITEM_TYPE::COLLECTIBLE_8,           ItemKind::COLLECTIBLE,     8, "Prefabs/Items/collectible_8"},
    {ITEM_TYPE::COLLECTIBLE_9,           ItemKind::COLLECTIBLE,     9, "Prefabs/Items/collectible_9"},
    {ITEM_TYPE::COLLECTIBLE_10,          ItemKind::COLLECTIBLE,    10, "Prefabs/Items/collectible_10"},
    {ITEM_TYPE::COLLECTIBLE_11,          ItemKind::COLLECTIBLE,    11, "Prefabs/Items/collectible_11"},
    {ITEM_TYPE::COLLECTIBLE_12,          ItemKind::COLLECTIBLE,    12, "Prefabs/Items/collectible_12"},
    {ITEM_TYPE::COLLECTIBLE_13,          ItemKind::COLLECTIBLE,    13, "Prefabs/Items/collectible_13"},
    {ITEM_TYPE::COLLECTIBLE_14,          ItemKind::COLLECTIBLE,    14, "Prefabs/Items/collectible_14"},
    {ITEM_TYPE::COLLECTIBLE_15,          ItemKind::COLLECTIBLE,    15, "Prefabs/Items/collectible_15"},
    {ITEM_TYPE::COLLECTIBLE_16,          ItemKind::COLLECTIBLE,    16, "Prefabs/Items/collectible_16"},
    {ITEM_TYPE::COLLECTIBLE_17,          ItemKind::COLLECTIBLE,    17, "Prefabs/Items/collectible_17"},
    {ITEM_TYPE::COLLECTIBLE_18,          ItemKind::COLLECTIBLE,    18, "Prefabs/Items/collectible_18"},
    {ITEM_TYPE::COLLECTIBLE_19,          ItemKind::COLLECTIBLE,    19, "Prefabs/Items/collectible_19"},
    {ITEM_TYPE::COLLECTIBLE_20,          ItemKind::COLLECTIBLE,    20, "Prefabs/Items/collectible_20"},
};

namespace {

// `FindItemType` indexes by number without comparing the row's type, so two swapped rows would
// silently give each piece the other's kind and picture. This check turns that into a build error.
constexpr bool InNumberOrder() {
  // The loop also catches a forgotten row. With 73 rows for 74 places, the last place is
  // zero-filled and reads as type 0 at index 73, which fails the comparison. Too many rows do not
  // compile at all.
  for (int value = 0; value < kItemTypeCount; ++value)
    if (ToInt(kItemTypes[value].type) != value) return false;
  return true;
}
static_assert(InNumberOrder(), "a row of the item-type table stands at another number than its own");

// Indexed by colour - 1, so the order must follow the colours in the table above: colour 1 is blue
// in its template paths, colour 6 is yellow. `kColorTitles` has to keep the same order.
constexpr std::array<std::string_view, 6> kColorWords = {"blue", "green", "orange", "purple", "red", "yellow"};
constexpr std::array<std::string_view, 6> kColorTitles = {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};

// Counts the kinds by the last enumerator, giving 13 today. COLLECTIBLE therefore has to stay last
// in `ItemKind`, or this must name the new last one.
constexpr int kKinds = static_cast<int>(ItemKind::COLLECTIBLE) + 1;
// The largest colour of any kind, reached by the collectibles. A row with a higher colour would
// index past the reverse table, which a constant evaluation rejects at compile time.
constexpr int kMaxColor = 20;

// The type of each kind and colour, found once from the table.
constexpr auto kByKindAndColor = [] {
  // Colours index directly, so each kind has 21 places and place 0 stays unused. The empty braces
  // set every place to number 0, which is NONE; pairs that no row fills keep it.
  std::array<std::array<ITEM_TYPE, kMaxColor + 1>, kKinds> table{};
  // COOKIE_2_ROW_BREAKER, for example, lands under ROW_BREAKER at colour 2. Rows of colour 0 are
  // skipped, because that colour does not identify a type: all six chocolate layers share it. Kind
  // and colour must be unique among the other rows, since a later duplicate would replace the
  // earlier one.
  for (const ItemTypeInfo& row : kItemTypes)
    if (row.color >= 1) table[static_cast<int>(row.kind)][row.color] = row.type;
  return table;
}();

}  // namespace

// COOKIE with 3 gives COOKIE_3. COOKIE with 7 passes the range test but finds an unfilled place,
// so it gives NONE; COLLECTIBLE with 21 is stopped by the test itself. Colourless kinds such as
// RAINBOW or CHOCOLATE give NONE for every colour. `kind` is not range-checked and must be a real
// enumerator.
ITEM_TYPE ItemOfKind(ItemKind kind, int color) {
  return color >= 1 && color <= kMaxColor ? kByKindAndColor[static_cast<int>(kind)][color] : ITEM_TYPE::NONE;
}

// The reference points to a static string, so callers may hold it until the program's statics are
// destroyed.
const std::string& TemplatePathOf(ITEM_TYPE type) {
  // Kept as strings so that building a piece does not copy its path.
  static const std::array<std::string, kItemTypeCount> paths = [] {
    // Runs once, on the first call; C++ guarantees that threads arriving together wait for the one
    // building it.
    std::array<std::string, kItemTypeCount> table;
    for (int value = 0; value < kItemTypeCount; ++value) table[value] = std::string(kItemTypes[value].templatePath);
    return table;
  }();
  // An out-of-range type needs a string that outlives the call, because a reference to a temporary
  // would dangle.
  static const std::string none;
  const int value = ToInt(type);
  // The number is signed here, so both ends need a test, where `FindItemType` covers negatives by
  // its unsigned cast.
  return value >= 0 && value < kItemTypeCount ? paths[value] : none;
}

bool IsItemTemplate(std::string_view path) {
  // Rows without a template hold an empty path, so an empty argument would match them and be
  // reported as a template.
  if (path.empty()) return false;
  // Compares the whole path exactly, including case, and reads up to 74 rows on each call.
  for (const ItemTypeInfo& row : kItemTypes)
    if (row.templatePath == path) return true;
  return false;
}

// Colour 1 reads entry 0 and colour 6 entry 5. Any other colour gives a default view whose
// `data()` is null, so test for empty before handing it to code that expects a C string.
std::string_view CookieColorWord(int color) {
  return color >= 1 && color <= 6 ? kColorWords[color - 1] : std::string_view();
}

// The colour must come from a cookie kind: a collectible's colour 3 would also yield "Orange",
// though collectible colours are a separate numbering.
std::string_view CookieColorTitle(int color) {
  return color >= 1 && color <= 6 ? kColorTitles[color - 1] : std::string_view();
}
