#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "content/Enums.h"
#include "content/LevelData.h"

// Levels larger than this are refused: a board never needs more, and it bounds what a file
// can make the game allocate.
inline constexpr int kMaxLevelSide = 20;
// Keeps the sum of a level's colour weights well inside an int.
inline constexpr int kMaxWeight = 10000;
// Far above any level Tiled writes (the shipped ones are some 12 KB with a tileset of 81 tiles);
// larger files are refused before they are read.
inline constexpr std::size_t kMaxLevelBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxTiles = 4096;

struct LevelParse {
  bool ok = false;
  LevelData data;
  TileNames names;  // the names given, plus the ids this file's tileset adds
  std::string fault;
  // Ids this tileset names differently from the names given; the given names win.
  std::vector<std::string> renamedIds;
};

// Reads and checks the text of a level file in either Tiled form. Never throws; every fault is
// reported in `fault` and leaves `data` unusable.
[[nodiscard]] LevelParse ParseLevel(std::string_view text, const TileNames& knownNames);

// The target type a level file's number stands for: itself for 1..13, NONE otherwise.
[[nodiscard]] TARGET_TYPE TargetTypeFromNumber(int data);
