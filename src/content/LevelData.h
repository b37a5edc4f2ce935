#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/Enums.h"

// Everything a level file holds once translated into the game's enumerations. Layer lists are
// row-major: index = i * column + j, with row i = 0 at the top.
struct LevelData {
  int column = 0;
  int row = 0;
  int moves = 0;
  std::vector<TILE_TYPE> tileLayerData;
  std::vector<WAFFLE_TYPE> waffleLayerData;
  std::vector<ITEM_TYPE> itemLayerData;
  std::vector<CAGE_TYPE> cageLayerData;
  std::vector<ITEM_TYPE> usingCookies;
  std::vector<int> usingColors;
  std::vector<int> cookieWeight;
  std::vector<ITEM_TYPE> usingGingerbreads;
  std::vector<int> gingerbreadWeight;
  std::vector<int> gingerbreadMarkers;
  int maxGingerbread = 0;
  TARGET_TYPE target1Type = TARGET_TYPE::NONE;
  TARGET_TYPE target2Type = TARGET_TYPE::NONE;
  TARGET_TYPE target3Type = TARGET_TYPE::NONE;
  TARGET_TYPE target4Type = TARGET_TYPE::NONE;
  int target1Amount = 0;
  int target2Amount = 0;
  int target3Amount = 0;
  int target4Amount = 0;
  int target1Color = 0;
  int target2Color = 0;
  int target3Color = 0;
  int target4Color = 0;
  int score1Star = 0;
  int score2Star = 0;
  int score3Star = 0;
  std::string targetText;
  std::vector<int> collectibleCollectColumnMarkers;
  std::vector<int> collectibleCollectNodeMarkers;
  std::vector<int> collectibleGenerateMarkers;
  int collectibleMaxOnBoard = 0;
  int marshmallowMoreThanTarget = 0;
  int cake = 0;
  // Things a designer should look at that do not stop the level from loading, one line each
  // (naming the cell when there is one).
  std::vector<std::string> warnings;

  // One of the four target slots asks for `type`.
  [[nodiscard]] bool HasTarget(TARGET_TYPE type) const {
    return target1Type == type || target2Type == type || target3Type == type || target4Type == type;
  }
};

// Tile id (decimal text) to tile name, as the tilesets seen so far define them.
using TileNames = std::map<std::string, std::string>;
