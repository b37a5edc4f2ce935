#pragma once

#include <string>

struct LevelData;

// One line of JSON holding everything a loaded level holds, layers as enumeration names; two
// files that load alike give the same line.
[[nodiscard]] std::string LevelSummary(const LevelData& level);
