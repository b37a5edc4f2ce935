// libFuzzer target: any bytes given to the level reader either load into a level whose lists fit
// its grid, or are refused with a fault. Crashes, hangs, leaks and sanitizer reports are bugs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/LevelParser.h"
#include "content/LevelSummary.h"

namespace {

// The shipped numbering, so that fuzzed tilesets also meet names fixed by an earlier level.
TileNames ShippedNames() {
  TileNames names;
  const char* some[] = {"light_tile", "dark_tile", "blue", "waffle_1", "cage_1", "random_item"};
  for (int id = 0; id < 6; ++id) names[std::to_string(id)] = some[id];
  return names;
}

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

bool MarkersInside(const std::vector<int>& markers, int limit) {
  for (int marker : markers)
    if (marker < 0 || marker >= limit) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TileNames known = ShippedNames();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const TileNames* names : {&known, static_cast<const TileNames*>(nullptr)}) {
    const LevelParse parse = ParseLevel(text, names ? *names : TileNames{});
    if (!parse.ok) {
      Require(!parse.fault.empty());
      continue;
    }
    const LevelData& d = parse.data;
    Require(d.column >= 1 && d.column <= kMaxLevelSide && d.row >= 1 && d.row <= kMaxLevelSide);
    const std::size_t cells = static_cast<std::size_t>(d.column) * d.row;
    Require(d.tileLayerData.size() == cells && d.waffleLayerData.size() == cells && d.itemLayerData.size() == cells &&
            d.cageLayerData.size() == cells);
    Require(d.usingCookies.size() == d.cookieWeight.size() && d.usingCookies.size() == d.usingColors.size());
    Require(d.usingGingerbreads.size() == d.gingerbreadWeight.size());
    Require(!d.usingCookies.empty() && d.usingCookies.size() <= 6);
    int drawn = 0;
    for (int weight : d.cookieWeight) drawn += weight > 0 ? 1 : 0;
    Require(drawn >= 3);
    Require(MarkersInside(d.collectibleCollectColumnMarkers, d.column) && MarkersInside(d.gingerbreadMarkers, d.column) &&
            MarkersInside(d.collectibleGenerateMarkers, d.column) &&
            MarkersInside(d.collectibleCollectNodeMarkers, static_cast<int>(cells)));
    Require(!LevelSummary(d).empty());
  }
  return 0;
}
