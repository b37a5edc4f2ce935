/*
 * Reads the JSON catalogue that tells which picture or particle effect stands behind each asset
 * path. Loading reads the file and hands its text to the parser, which checks every value's type
 * before using it and gives up at the first fault, so a caller gets a whole catalogue or none.
 * Lookups then search the finished lists by name.
 */
#include "app/SpriteCatalogue.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/JsonDepth.h"

namespace {

using json = nlohmann::ordered_json;

// Gives nothing unless the value is exactly two numbers. The types are checked first because get
// would throw on a wrong one.
[[nodiscard]] std::optional<engine::Vec2> PairOf(const json& object, const char* key) {
  const auto value = object.find(key);
  if (value == object.end() || !value->is_array() || value->size() != 2 || !(*value)[0].is_number() ||
      !(*value)[1].is_number())
    return std::nullopt;
  return engine::Vec2{(*value)[0].get<float>(), (*value)[1].get<float>()};
}

// A missing key, a value that is not text and an empty text all come back as "", so callers need a
// single test for required names.
[[nodiscard]] std::string TextOf(const json& object, const char* key) {
  const auto value = object.find(key);
  return value != object.end() && value->is_string() ? value->get<std::string>() : std::string();
}

// `fault` is only the end of a sentence; the parser puts the effect's path in front of it. A
// missing shape is not a fault and stays empty.
[[nodiscard]] std::optional<ParticleLook> ReadEffect(const json& effect, std::string& fault) {
  ParticleLook look;
  look.sprite = TextOf(effect, "sprite");
  look.shape = TextOf(effect, "shape");
  const auto size = PairOf(effect, "size");
  const auto colors = effect.find("colors");
  if (look.sprite.empty() || !size || colors == effect.end() || !colors->is_array() || colors->empty()) {
    fault = "needs a sprite, a size pair and at least one colour";
    return std::nullopt;
  }
  look.size = *size;
  // A flash that is not an object counts as absent, while an object must be complete.
  if (const auto flash = effect.find("flash"); flash != effect.end() && flash->is_object()) {
    look.flashSprite = TextOf(*flash, "sprite");
    const auto flashSize = PairOf(*flash, "size");
    if (look.flashSprite.empty() || !flashSize) {
      fault = "has a flash without a sprite and a size pair";
      return std::nullopt;
    }
    // Only the larger number is kept, so [0.5, 1.2] and [1.2, 0.5] both give 1.2.
    look.flashSize = std::max(flashSize->x, flashSize->y);
  }
  for (const json& color : *colors) {
    if (!color.is_string()) {
      fault = "has a colour that is not text";
      return std::nullopt;
    }
    look.colors.push_back(engine::Color::Hex(color.get<std::string>().c_str()));
  }
  return look;
}

}  // namespace

// Searches from the front and returns the first match, or null. The pointer leads into `entries`
// and holds only while that list is left unchanged.
const CatalogueEntry* SpriteCatalogue::Find(std::string_view path) const {
  for (const CatalogueEntry& entry : entries)
    if (entry.path == path) return &entry;
  return nullptr;
}

const std::string* SpriteCatalogue::TileSprite(std::string_view tileName) const {
  for (const auto& [name, sprite] : tiles)
    if (name == tileName) return &sprite;
  return nullptr;
}

std::optional<SpriteCatalogue> ParseSpriteCatalogue(std::string_view text, std::string& fault) {
  if (engine::NestsDeeperThan(text)) {
    fault = engine::TooDeepJsonText();
    return std::nullopt;
  }
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so fails the next test.
  const json document = json::parse(text, nullptr, false);
  if (!document.is_object()) {
    fault = "not a JSON object";
    return std::nullopt;
  }
  SpriteCatalogue catalogue;
  for (const auto& [path, value] : document.items()) {
    if (!value.is_object()) {
      fault = "\"" + path + "\" is not an object";
      return std::nullopt;
    }
    // "tiles" is reserved at the top level: its members are tile names with their SVG files, not
    // an asset.
    if (path == "tiles") {
      for (const auto& [name, sprite] : value.items()) {
        if (!sprite.is_string()) {
          fault = "tile \"" + name + "\" does not name an SVG file";
          return std::nullopt;
        }
        catalogue.tiles.emplace_back(name, sprite.get<std::string>());
      }
      continue;
    }
    CatalogueEntry entry;
    entry.path = path;
    // An entry is an effect or a picture. For an effect the entry's own sprite and size stay
    // unset; an "effect" that is not an object is passed over, and the entry must then qualify as
    // a picture.
    if (const auto effect = value.find("effect"); effect != value.end() && effect->is_object()) {
      std::string why;
      entry.effect = ReadEffect(*effect, why);
      if (!entry.effect) {
        fault = "the effect \"" + path + "\" " + why;
        return std::nullopt;
      }
    } else {
      entry.sprite = TextOf(value, "sprite");
      const auto size = PairOf(value, "size");
      if (entry.sprite.empty() || !size) {
        fault = "\"" + path + "\" needs a sprite and a size pair, or an effect";
        return std::nullopt;
      }
      entry.size = *size;
    }
    // Spots are optional and allowed on both kinds of entry, but one bad pair rejects the whole
    // catalogue.
    if (const auto spots = value.find("spots"); spots != value.end()) {
      if (!spots->is_array()) {
        fault = "\"" + path + "\" has spots that are not a list";
        return std::nullopt;
      }
      for (const json& spot : *spots) {
        if (!spot.is_array() || spot.size() != 2 || !spot[0].is_number() || !spot[1].is_number()) {
          fault = "\"" + path + "\" has a spot that is not a pair of numbers";
          return std::nullopt;
        }
        entry.spots.push_back({spot[0].get<float>(), spot[1].get<float>()});
      }
    }
    catalogue.entries.push_back(std::move(entry));
  }
  return catalogue;
}

// Puts the file name before either kind of fault, as in "catalogue.json: not a JSON object". On
// success `fault` is left as it was.
std::optional<SpriteCatalogue> LoadSpriteCatalogue(const std::string& file, std::string& fault) {
  std::string whyNot;
  const std::optional<std::string> text = engine::ReadFile(file, &whyNot);
  if (!text) {
    fault = file + ": " + whyNot;
    return std::nullopt;
  }
  std::optional<SpriteCatalogue> catalogue = ParseSpriteCatalogue(*text, fault);
  if (!catalogue) fault = file + ": " + fault;
  return catalogue;
}
