/*
 * Checks the piece types against hand-written tables of their integer values: the yes/no questions
 * on Item, the conversions between breakers of one colour, the colours and the names. Four of the
 * tests walk the integers from -1 to 74, one step past the named values 0 to 73 at each end, so an
 * answer that is wrongly true fails just as one that is wrongly false. The colour families serve
 * both the conversion test and the colour test, while the sets for the predicates are written out
 * separately.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "content/EnumNames.h"
#include "content/Item.h"

namespace {

// Also forms values that have no enumerator, such as -1 and 74, with which the tests probe both
// ends.
ITEM_TYPE T(int value) { return static_cast<ITEM_TYPE>(value); }

// The cookie families as the vocabulary lists them: colour, plain, column, row, bomb, X.
struct Family {
  // The colour is a number from 1 to 6; the other members are ITEM_TYPE values.
  int color, plain, column, row, bomb, x;
};
// Colour c starts at 4c - 1 and its X breaker is 47 + c: colour 3 has 11, 12, 13, 14 and 50.
constexpr std::array<Family, 6> kFamilies = {{
    {1, 3, 4, 5, 6, 48},
    {2, 7, 8, 9, 10, 49},
    {3, 11, 12, 13, 14, 50},
    {4, 15, 16, 17, 18, 51},
    {5, 19, 20, 21, 22, 52},
    {6, 23, 24, 25, 26, 53},
}};

// Gives null for a value outside the families. The colour is left out of the comparison because it
// is not a type value: 3 is the plain cookie of colour 1, not a sign of family 3.
const Family* FamilyOf(int value) {
  for (const Family& f : kFamilies)
    if (value == f.plain || value == f.column || value == f.row || value == f.bomb || value == f.x) return &f;
  return nullptr;
}

// Both ends are included, so Range(29, 34) has six values.
std::set<int> Range(int low, int high) {
  std::set<int> values;
  for (int v = low; v <= high; ++v) values.insert(v);
  return values;
}

std::set<int> Union(std::initializer_list<std::set<int>> parts) {
  std::set<int> all;
  for (const auto& part : parts) all.insert(part.begin(), part.end());
  return all;
}

struct Expected {
  const char* name;
  // Names such as IsCookie exist both as a static and as a member function; this pointer type
  // makes &Item::IsCookie pick the static one.
  bool (*predicate)(ITEM_TYPE);
  std::set<int> trueFor;
};

TEST(ItemTypes, PredicatesHoldExactlyForTheirValuesFromMinusOneTo74) {
  const std::set<int> collectibles = Range(54, 73);
  const std::vector<Expected> table = {
      {"IsCookie", &Item::IsCookie, {3, 7, 11, 15, 19, 23}},
      {"IsCollectible", &Item::IsCollectible, collectibles},
      {"IsGingerbread", &Item::IsGingerbread, Range(29, 34)},
      {"IsMarshmallow", &Item::IsMarshmallow, {27}},
      {"IsChocolate", &Item::IsChocolate, Range(35, 40)},
      {"IsRockCandy", &Item::IsRockCandy, Range(42, 47)},
      {"Destroyable", &Item::Destroyable, Range(0, 53)},
      {"Matchable", &Item::Matchable,
       Union({{0, 1}, Range(3, 26), {28}, Range(29, 34), {41}, Range(48, 53)})},
      {"MovableType", &Item::MovableType, Union({Range(0, 34), {41}, Range(48, 73)})},
      {"IsColumnBreaker", &Item::IsColumnBreaker, {4, 8, 12, 16, 20, 24}},
      {"IsRowBreaker", &Item::IsRowBreaker, {5, 9, 13, 17, 21, 25}},
      {"IsBombBreaker", &Item::IsBombBreaker, {6, 10, 14, 18, 22, 26}},
      {"IsXBreaker", &Item::IsXBreaker, Range(48, 53)},
      {"IsBreaker", &Item::IsBreaker,
       {4, 8, 12, 16, 20, 24, 5, 9, 13, 17, 21, 25, 6, 10, 14, 18, 22, 26, 48, 49, 50, 51, 52, 53}},
  };
  // A value missing from a set must give false, so -1 and 74, which are in none of the sets, must
  // be turned down by each predicate.
  for (const Expected& row : table)
    for (int v = -1; v <= 74; ++v)
      EXPECT_EQ(row.predicate(T(v)), row.trueFor.count(v) == 1) << row.name << "(" << v << ")";
}

// Compares with the static overloads only; that the answers themselves are right rests on the
// table test above.
TEST(ItemTypes, InstancePredicatesReadTheType) {
  Item item;
  for (int v = -1; v <= 74; ++v) {
    item.type = T(v);
    EXPECT_EQ(item.IsCookie(), Item::IsCookie(T(v))) << v;
    EXPECT_EQ(item.IsCollectible(), Item::IsCollectible(T(v))) << v;
    EXPECT_EQ(item.IsGingerbread(), Item::IsGingerbread(T(v))) << v;
    EXPECT_EQ(item.IsMarshmallow(), Item::IsMarshmallow(T(v))) << v;
    EXPECT_EQ(item.IsChocolate(), Item::IsChocolate(T(v))) << v;
    EXPECT_EQ(item.IsRockCandy(), Item::IsRockCandy(T(v))) << v;
    EXPECT_EQ(item.Destroyable(), Item::Destroyable(T(v))) << v;
    EXPECT_EQ(item.Matchable(), Item::Matchable(T(v))) << v;
  }
}

TEST(ItemTypes, ConversionsStayInTheColourFamilyAndGiveNoneOutsideIt) {
  for (int v = -1; v <= 74; ++v) {
    const Family* f = FamilyOf(v);
    // Picks the wanted member of the family, or NONE without a family. For 50 the family is colour
    // 3, so GetCookie must give 11 and GetBombBreaker 14.
    const auto want = [&](int Family::*member) { return f ? T(f->*member) : ITEM_TYPE::NONE; };
    EXPECT_EQ(Item::GetCookie(T(v)), want(&Family::plain)) << v;
    EXPECT_EQ(Item::GetColumnBreaker(T(v)), want(&Family::column)) << v;
    EXPECT_EQ(Item::GetRowBreaker(T(v)), want(&Family::row)) << v;
    EXPECT_EQ(Item::GetBombBreaker(T(v)), want(&Family::bomb)) << v;
    EXPECT_EQ(Item::GetXBreaker(T(v)), want(&Family::x)) << v;
    EXPECT_EQ(Item::GetColRowBreaker(T(v), {1, 0, 0}), want(&Family::row)) << v;
    EXPECT_EQ(Item::GetColRowBreaker(T(v), {0, 1, 0}), want(&Family::column)) << v;
  }
}

TEST(ItemTypes, ColourOfEveryType) {
  for (int v = -1; v <= 74; ++v) {
    // Zero is the answer for types without a colour. The ranges below do not overlap the families,
    // so no later line overwrites a family's colour.
    int want = 0;
    if (const Family* f = FamilyOf(v)) want = f->color;
    if (v >= 29 && v <= 34) want = v - 28;
    if (v >= 42 && v <= 47) want = v - 41;
    // For collectibles the number runs from 1 to 20 instead of 1 to 6: 54 gives 1 and 73 gives 20.
    if (v >= 54 && v <= 73) want = v - 53;
    EXPECT_EQ(Item::ColorOf(T(v)), want) << v;
  }
}

TEST(ItemTypes, NamedConversions) {
  struct Case {
    ITEM_TYPE got, want;
  };
  // A direction gives a row breaker when x outweighs y in size, whatever its sign; equal sizes, as
  // in (0.5, -0.5) or (0, 0), give a column breaker. Colour numbers outside 1 to 6 give NONE.
  const Case cases[] = {
      {Item::GetColRowBreaker(ITEM_TYPE::COOKIE_3, {0.5f, -0.5f, 0}), ITEM_TYPE::COOKIE_3_COLUMN_BREAKER},
      {Item::GetColRowBreaker(ITEM_TYPE::COOKIE_3, {0.6f, 0.1f, 0}), ITEM_TYPE::COOKIE_3_ROW_BREAKER},
      {Item::GetColRowBreaker(ITEM_TYPE::COOKIE_3, {-0.6f, 0.1f, 0}), ITEM_TYPE::COOKIE_3_ROW_BREAKER},
      {Item::GetColRowBreaker(ITEM_TYPE::COOKIE_3, {0, 0, 0}), ITEM_TYPE::COOKIE_3_COLUMN_BREAKER},
      {Item::GetBombBreaker(ITEM_TYPE::COOKIE_2_X_BREAKER), ITEM_TYPE::COOKIE_2_BOMB_BREAKER},
      {Item::GetXBreaker(ITEM_TYPE::COOKIE_6_BOMB_BREAKER), ITEM_TYPE::COOKIE_6_X_BREAKER},
      {Item::GetCookie(ITEM_TYPE::COOKIE_4_ROW_BREAKER), ITEM_TYPE::COOKIE_4},
      {Item::CookieOfColor(6), ITEM_TYPE::COOKIE_6},
      {Item::CookieOfColor(0), ITEM_TYPE::NONE},
      {Item::GingerbreadOfColor(1), ITEM_TYPE::GINGERBREAD_1},
      {Item::RockCandyOfColor(7), ITEM_TYPE::NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << NameOf(c.want);
}

TEST(ItemTypes, NewPieceDefaults) {
  Item item;
  EXPECT_TRUE(item.nextSound);
  EXPECT_EQ(item.type, ITEM_TYPE::NONE);
  EXPECT_EQ(item.next, ITEM_TYPE::NONE);
  EXPECT_EQ(item.effect, BREAKER_EFFECT::NORMAL);
  EXPECT_EQ(item.swapDirection, engine::Vec3());
  EXPECT_FALSE(item.drag || item.destroying || item.dropping || item.changing);
  EXPECT_EQ(item.node, nullptr);
}

TEST(Enums, ValuesTheFilesAndSavesCarry) {
  // An enumerator inserted ahead of one of these would shift its number, and data already stored
  // would then mean something else.
  EXPECT_EQ(ToInt(ITEM_TYPE::COOKIE_RAMDOM), 1);
  EXPECT_EQ(ToInt(ITEM_TYPE::MARSHMALLOW), 27);
  EXPECT_EQ(ToInt(ITEM_TYPE::COOKIE_1_X_BREAKER), 48);
  EXPECT_EQ(ToInt(ITEM_TYPE::COLLECTIBLE_20), 73);
  EXPECT_EQ(ToInt(TILE_TYPE::DARD_TILE), 3);
  EXPECT_EQ(ToInt(TARGET_TYPE::ROCK_CANDY), 13);
  EXPECT_EQ(ToInt(BOOSTER_TYPE::BEGIN_BOMB_BREAKER), 8);
  EXPECT_EQ(ToInt(GAME_STATE::DESTROYING_ITEMS), 5);
  EXPECT_EQ(ToInt(BREAKER_EFFECT::NONE), 6);
  EXPECT_EQ(ToInt(MAP_LEVEL_STATUS::OPENED), 2);
  EXPECT_EQ(ToInt(SWAP_DIRECTION::LEFT), 4);
  EXPECT_EQ(ToInt(FIND_DIRECTION::COLUMN), 2);
  // Adding a piece type after 73 means raising these bounds and those of the loops above.
  for (int v = 0; v <= 73; ++v) EXPECT_NE(NameOf(T(v)), "?") << v;
  EXPECT_EQ(NameOf(T(74)), "?");
  EXPECT_EQ(NameOf(T(-1)), "?");
  EXPECT_EQ(NameOf(ITEM_TYPE::COOKIE_5_BOMB_BREAKER), "COOKIE_5_BOMB_BREAKER");
}

}  // namespace
