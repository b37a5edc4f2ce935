#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"

// A short burst of particles, all drawn with one picture tinted by one of `colors` each.
struct ParticleLook {
  std::string sprite;  // SVG file name in sprites/
  std::vector<engine::Color> colors;
  engine::Vec2 size;  // smallest and largest particle width, world units
  std::string shape;  // burst, ring, rise, stripe_column or stripe_row
  std::string flashSprite;  // the one growing particle where the piece was; empty for none
  float flashSize = 0;      // its largest width, world units
};

// One asset path of the game and the picture or effect behind it.
struct CatalogueEntry {
  std::string path;    // as the game asks for it, "Prefabs/Cookies/blue"
  std::string sprite;  // SVG file name in sprites/; empty for an effect
  engine::Vec2 size;   // world units; 0.95 is one cell
  std::optional<ParticleLook> effect;
  // Points of interest on the picture in its own pixels from the top-left (where the map's
  // level buttons sit on a strip), in the art's order.
  std::vector<engine::Vec2> spots;
};

// sprites/catalogue.json: every asset path with its sprite or effect, and the SVG each tile
// name of the level editor is drawn from.
struct SpriteCatalogue {
  std::vector<CatalogueEntry> entries;                     // in file order
  std::vector<std::pair<std::string, std::string>> tiles;  // tile name, SVG file name

  [[nodiscard]] const CatalogueEntry* Find(std::string_view path) const;
  [[nodiscard]] const std::string* TileSprite(std::string_view tileName) const;
};

// Never throws; a document that is not a catalogue gives nothing and the reason in `fault`.
[[nodiscard]] std::optional<SpriteCatalogue> ParseSpriteCatalogue(std::string_view text, std::string& fault);
// Where the catalogue lives in the asset folder.
inline constexpr const char* kSpriteCatalogueFile = "sprites/catalogue.json";

[[nodiscard]] std::optional<SpriteCatalogue> LoadSpriteCatalogue(const std::string& file, std::string& fault);
