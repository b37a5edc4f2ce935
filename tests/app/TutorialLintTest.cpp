/*
 * These tests draw small boards as text, turn them into level data and ask the lint which faults
 * it finds for a given level number. One picture, kFits, is the layout that passes for level 1.
 * The other cases change a single thing in it, such as one cell, the width or the target amount,
 * and look for the matching fault. A picture is edited as text first and only then built, so the
 * helpers can be nested.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/TutorialLint.h"
#include "content/Item.h"
#include "content/LevelData.h"

namespace {

// Level 1's first rows: swapping cell 5 (0,5) down finishes the red row on (0,3)-(0,5).
constexpr const char* kFits = R"(
  G O B R R B G O G
  O G O B G R B G O
  B O G O B G O B G)";

// One token a cell: a colour letter is a fixed cookie ("Rc" caged), "." a random one.
LevelData Level(const std::string& picture, int redTarget = 12) {
  LevelData level;
  std::istringstream lines(picture);
  // The picture opens with a line break, so the first line read is blank. It adds no cells and is
  // skipped below before it can count as a row.
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int columns = 0;
    for (std::string token; words >> token; ++columns) {
      const std::string letters = "BGOPRY";
      // The place of the letter gives the colour, counted from 1: "R" is at index 4 and becomes
      // colour 5, the colour the target asks for.
      const std::size_t colour = letters.find(token[0]);
      level.tileLayerData.push_back(TILE_TYPE::LIGHT_TILE);
      level.waffleLayerData.push_back(WAFFLE_TYPE::NONE);
      level.itemLayerData.push_back(colour == std::string::npos ? ITEM_TYPE::COOKIE_RAMDOM
                                                                : Item::CookieOfColor(static_cast<int>(colour) + 1));
      level.cageLayerData.push_back(token.size() > 1 && token[1] == 'c' ? CAGE_TYPE::CAGE_1 : CAGE_TYPE::NONE);
    }
    if (columns == 0) continue;
    // The layers are flat lists filled row by row, so a picture needs rows of equal width. The
    // width kept is that of the last row.
    level.column = columns;
    ++level.row;
  }
  level.target1Type = TARGET_TYPE::COOKIE;
  level.target1Amount = redTarget;
  level.target1Color = 5;
  return level;
}

// Cell (i, j) of the picture replaced by `token`.
std::string With(std::string picture, int i, int j, const std::string& token) {
  std::istringstream lines(picture);
  std::string out;
  int row = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    // Blank lines are dropped before `row` goes up, so i counts only rows that hold cells.
    if (tokens.empty()) continue;
    if (row == i) tokens[static_cast<std::size_t>(j)] = token;
    for (const std::string& word : tokens) out += word + " ";
    out += "\n";
    ++row;
  }
  return out;
}

// Keeps the first `columns` cells of each row and drops blank lines.
std::string Narrow(const std::string& picture, int columns) {
  std::istringstream lines(picture);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int k = 0;
    for (std::string word; words >> word && k < columns; ++k) out += word + " ";
    if (k) out += "\n";
  }
  return out;
}

TEST(TutorialLint, TheFirstLevelsTaughtSwapFitsItsLayout) {
  EXPECT_EQ(TutorialLevelFaults(Level(kFits), 1), std::vector<std::string>{});
}

TEST(TutorialLint, EachWayALayoutMissesTheTaughtSwapIsNamed) {
  struct Case {
    const char* what;
    LevelData level;
    const char* fault;
  };
  // Cells are numbered row by row. Nine wide, cell 14 is (1,5), right below cell 5, but seven wide
  // it is (2,0), which does not touch (0,5).
  const Case cases[] = {
      {"a board seven wide", Level(Narrow(kFits, 7)), "cells 5 and 14 are not neighbours on a board 7 wide"},
      {"a random cookie to swap", Level(With(kFits, 0, 5, ".")), "cell 5 (0,5) does not hold a fixed cookie that can move"},
      {"a caged cookie to swap", Level(With(kFits, 1, 5, "Rc")), "cell 14 (1,5) does not hold a fixed cookie that can move"},
      {"two of one colour", Level(With(kFits, 1, 5, "B")), "the swap exchanges two cookies of one colour"},
      {"a run of four", Level(With(kFits, 0, 6, "R")), "1 run of 4 of fixed cookies"},
      {"a run before the start", Level(With(kFits, 0, 2, "R")), "fixed cookies stand in a run before the tutorial starts"},
      {"a random cookie beside the run", Level(With(kFits, 0, 6, ".")), "a random piece beside the run could lengthen it"},
      {"a target the swap meets", Level(kFits, 3), "the taught swaps could meet every target"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> faults = TutorialLevelFaults(c.level, 1);
    // A layout may break more than one rule, so it is enough that the expected fault is among
    // those listed.
    bool found = false;
    for (const std::string& fault : faults) found |= fault.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << "faults: " << ::testing::PrintToString(faults);
  }
}

// The layout is one that level 1 refuses for a run standing at the start, so the empty result
// comes from the level number alone.
TEST(TutorialLint, ALevelWithoutTaughtSwapsHasNothingToFit) {
  EXPECT_TRUE(TutorialLevelFaults(Level(With(kFits, 0, 2, "R")), 7).empty());
}

}  // namespace
