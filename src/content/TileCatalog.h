#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/Enums.h"

// The tile names level files may use, one per value of each layer's enumeration.
enum class LayerKind { TILE, WAFFLE, ITEM, CAGE };

struct TileEntry {
  std::string name;
  LayerKind layer;
  std::int32_t value;
};

// Every name the loader knows, in the order of the shipped tileset (the index is the tile id).
[[nodiscard]] const std::vector<TileEntry>& TileCatalog();

// A name unknown to the layer, a name of another layer included, gives NONE.
[[nodiscard]] TILE_TYPE TileTypeFromName(std::string_view name);
[[nodiscard]] WAFFLE_TYPE WaffleTypeFromName(std::string_view name);
[[nodiscard]] CAGE_TYPE CageTypeFromName(std::string_view name);
[[nodiscard]] ITEM_TYPE ItemTypeFromName(std::string_view name);

// "blue" … "yellow" for colours 1..6; empty otherwise.
[[nodiscard]] std::string_view ColorWord(int color);
