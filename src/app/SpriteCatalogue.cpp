/*
 * Reads the sprite catalogue from JSON into plain structs and looks things up in them.
 * LoadSpriteCatalogue reads the file and hands its text to ParseSpriteCatalogue, which limits
 * depth and size first and then checks each entry, passing effects on to ReadEffect. The first
 * fault rejects the whole catalogue, so a caller gets a complete one or none. Reasons are built up
 * on the way out: ReadEffect gives the end of a sentence, the parser adds the asset path and the
 * loader the file name.
 */
#include "app/SpriteCatalogue.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/JsonDepth.h"

namespace {

using json = nlohmann::ordered_json;

// What the catalogue may hold. The sizes are world units (0.95 is one cell; the screen is about
// ten high): a sprite a thousand screens wide would ask the renderer for terabytes.
constexpr float kSmallestSize = 0.01f;
constexpr float kLargestSize = 32;
// Holds for the entries of the document and, separately, for the tiles inside it.
constexpr std::size_t kMostEntries = 4096;
// Bounds the tile names as well as the asset paths.
constexpr std::size_t kLongestPath = 256;
constexpr std::size_t kLongestFileName = 128;
constexpr int kMostParticles = 1000;
constexpr float kLongestLifetime = 10;  // seconds
constexpr float kFastest = 100;         // world units a second, and a second squared for gravity
constexpr float kLargestSpot = 16384;   // pixels of the picture

// A number of the file within [min, max]; nothing when it is not one.
[[nodiscard]] std::optional<float> NumberIn(const json& value, float min, float max) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // Compared as a double before narrowing, so a number too large for a float is refused rather
  // than converted. Written as a negation so that a NaN would fail too.
  if (!(number >= min && number <= max)) return std::nullopt;
  return static_cast<float>(number);
}

// A pair of numbers, each within [min, max].
[[nodiscard]] std::optional<engine::Vec2> PairIn(const json& value, float min, float max) {
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  const std::optional<float> x = NumberIn(value[0], min, max), y = NumberIn(value[1], min, max);
  if (!x || !y) return std::nullopt;
  return engine::Vec2{*x, *y};
}

// For sizes alone, as the limits are fixed. A missing key and a bad value both give nothing, and
// the callers report them with one message.
[[nodiscard]] std::optional<engine::Vec2> PairOf(const json& object, const char* key) {
  const auto value = object.find(key);
  return value == object.end() ? std::nullopt : PairIn(*value, kSmallestSize, kLargestSize);
}

// A missing key and a value that is not a string both give an empty text, so callers need to test
// just for emptiness.
[[nodiscard]] std::string TextOf(const json& object, const char* key) {
  const auto value = object.find(key);
  return value != object.end() && value->is_string() ? value->get<std::string>() : std::string();
}

// A picture's file name in sprites/, and nothing more: no folder, nothing hidden.
[[nodiscard]] bool IsFileName(const std::string& name) {
  // Refusing a leading dot rules out "..", and the characters allowed below include no slash or
  // backslash, so the name cannot lead out of sprites/.
  if (name.empty() || name.size() > kLongestFileName || name.front() == '.') return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.'))
      return false;
  // The last dot counts: "a.svg.png" is a PNG. Case matters, so "a.PNG" is refused.
  const std::size_t dot = name.rfind('.');
  return dot != std::string::npos && (name.substr(dot) == ".svg" || name.substr(dot) == ".png");
}

[[nodiscard]] bool IsColour(const json& value) {
  if (!value.is_string()) return false;
  const std::string text = value.get<std::string>();
  // A hash sign with six hexadecimal digits, or with eight.
  if (text.size() != 7 && text.size() != 9) return false;
  // The cast is needed because isxdigit is undefined for negative values, which a plain char above
  // 0x7f may have.
  for (std::size_t k = 1; k < text.size(); ++k)
    if (!std::isxdigit(static_cast<unsigned char>(text[k]))) return false;
  return text.front() == '#';
}

// Empty when `key` is absent or a number, or a pair of numbers, within [min, max].
[[nodiscard]] bool OptionalRange(const json& object, const char* key, float min, float max) {
  const auto value = object.find(key);
  // The optionals are tested for holding a value, not for the value itself, so a gravity of 0
  // passes.
  return value == object.end() || NumberIn(*value, min, max) || PairIn(*value, min, max);
}

// `effect` must be a JSON object. On failure `fault` receives a phrase without a subject, which
// the caller completes with the path. Count, lifetime, speed and gravity are checked here but not
// kept, as ParticleLook has no field for them.
[[nodiscard]] std::optional<ParticleLook> ReadEffect(const json& effect, std::string& fault) {
  ParticleLook look;
  look.sprite = TextOf(effect, "sprite");
  look.shape = TextOf(effect, "shape");
  const auto size = PairOf(effect, "size");
  const auto colors = effect.find("colors");
  if (look.sprite.empty() || !size || colors == effect.end() || !colors->is_array() || colors->empty()) {
    fault = "needs a sprite, a size pair (each from 0.01 to 32) and at least one colour";
    return std::nullopt;
  }
  if (!IsFileName(look.sprite)) {
    fault = "names a sprite that is not a file name in sprites/ (.svg or .png)";
    return std::nullopt;
  }
  if (const auto count = effect.find("count");
      count != effect.end() && (!count->is_number_integer() || !NumberIn(*count, 1, kMostParticles))) {
    fault = "has a count that is not a whole number from 1 to " + std::to_string(kMostParticles);
    return std::nullopt;
  }
  if (!OptionalRange(effect, "lifetime", 0.001f, kLongestLifetime) || !OptionalRange(effect, "speed", -kFastest, kFastest) ||
      !OptionalRange(effect, "gravity", -kFastest, kFastest)) {
    fault = "has a lifetime (above 0, at most 10 s), speed or gravity (within 100) out of range";
    return std::nullopt;
  }
  look.size = *size;
  if (const auto flash = effect.find("flash"); flash != effect.end() && flash->is_object()) {
    look.flashSprite = TextOf(*flash, "sprite");
    const auto flashSize = PairOf(*flash, "size");
    const auto flashColors = flash->find("colors");
    // The order matters: flashColors is indexed after it is known to be an array that is not
    // empty.
    if (look.flashSprite.empty() || !flashSize || !IsFileName(look.flashSprite) ||
        !OptionalRange(*flash, "lifetime", 0.001f, kLongestLifetime) ||
        (flashColors != flash->end() && (!flashColors->is_array() || flashColors->empty() || !IsColour((*flashColors)[0])))) {
      fault = "has a flash without a sprite file and a size pair (each from 0.01 to 32), or with a bad colour or lifetime";
      return std::nullopt;
    }
    // The flash is one particle, so just the larger number of the pair is kept: [0.5, 2] and [2,
    // 0.5] both give 2.
    look.flashSize = std::max(flashSize->x, flashSize->y);
  }
  for (const json& color : *colors) {
    if (!IsColour(color)) {
      fault = "has a colour that is not written #rrggbb";
      return std::nullopt;
    }
    look.colors.push_back(engine::Color::Hex(color.get<std::string>().c_str()));
  }
  return look;
}

}  // namespace

// Compares the whole path, entry by entry, and gives null when none fits. The pointer leads into
// `entries` and is good until that vector changes or goes away.
const CatalogueEntry* SpriteCatalogue::Find(std::string_view path) const {
  for (const CatalogueEntry& entry : entries)
    if (entry.path == path) return &entry;
  return nullptr;
}

// Gives the file name for a tile, or null; the pointer is bound to `tiles` in the same way.
const std::string* SpriteCatalogue::TileSprite(std::string_view tileName) const {
  for (const auto& [name, sprite] : tiles)
    if (name == tileName) return &sprite;
  return nullptr;
}

std::optional<SpriteCatalogue> ParseSpriteCatalogue(std::string_view text, std::string& fault) {
  // Must come before the parse, so that text nested too deeply does not reach the JSON library.
  if (engine::NestsDeeperThan(text)) {
    fault = engine::TooDeepJsonText();
    return std::nullopt;
  }
  // With exceptions turned off, broken JSON gives a discarded value, which is not an object
  // either, so the next test catches both cases.
  const json document = json::parse(text, nullptr, false);
  if (!document.is_object()) {
    fault = "not a JSON object";
    return std::nullopt;
  }
  if (document.size() > kMostEntries) {
    fault = "it has " + std::to_string(document.size()) + " entries, more than " + std::to_string(kMostEntries);
    return std::nullopt;
  }
  SpriteCatalogue catalogue;
  for (const auto& [path, value] : document.items()) {
    if (path.empty() || path.size() > kLongestPath) {
      fault = "an asset path is empty or longer than " + std::to_string(kLongestPath) + " characters";
      return std::nullopt;
    }
    if (!value.is_object()) {
      fault = "\"" + path + "\" is not an object";
      return std::nullopt;
    }
    // The one key that is not an asset path: its object maps tile names to file names and adds
    // nothing to `entries`.
    if (path == "tiles") {
      if (value.size() > kMostEntries) {
        fault = "it has more than " + std::to_string(kMostEntries) + " tiles";
        return std::nullopt;
      }
      for (const auto& [name, sprite] : value.items()) {
        // The type is tested first because get would throw on a value that is not a string.
        if (!sprite.is_string() || !IsFileName(sprite.get<std::string>()) || name.empty() || name.size() > kLongestPath) {
          fault = "tile \"" + name.substr(0, kLongestPath) + "\" does not name an SVG file";
          return std::nullopt;
        }
        catalogue.tiles.emplace_back(name, sprite.get<std::string>());
      }
      continue;
    }
    CatalogueEntry entry;
    entry.path = path;
    // An effect object takes precedence: a sprite or size beside it is not read, and `sprite`
    // stays empty, as the header promises for effects.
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
        fault = "\"" + path + "\" needs a sprite and a size pair (each from 0.01 to 32 world units), or an effect";
        return std::nullopt;
      }
      if (!IsFileName(entry.sprite)) {
        fault = "\"" + path + "\" names a sprite that is not a file name in sprites/ (.svg or .png)";
        return std::nullopt;
      }
      entry.size = *size;
    }
    // Optional, and read for pictures and effects alike; without the key the list stays empty.
    if (const auto spots = value.find("spots"); spots != value.end()) {
      if (!spots->is_array()) {
        fault = "\"" + path + "\" has spots that are not a list";
        return std::nullopt;
      }
      for (const json& spot : *spots) {
        const std::optional<engine::Vec2> at = PairIn(spot, 0, kLargestSpot);
        if (!at) {
          fault = "\"" + path + "\" has a spot that is not a pair of numbers from 0 to 16384";
          return std::nullopt;
        }
        entry.spots.push_back(*at);
      }
    }
    catalogue.entries.push_back(std::move(entry));
  }
  return catalogue;
}

std::optional<SpriteCatalogue> LoadSpriteCatalogue(const std::string& file, std::string& fault) {
  std::string whyNot;
  const std::optional<std::string> text = engine::ReadFile(file, &whyNot);
  if (!text) {
    fault = file + ": " + whyNot;
    return std::nullopt;
  }
  std::optional<SpriteCatalogue> catalogue = ParseSpriteCatalogue(*text, fault);
  // The parser does not know the file, so its name is put in front here, in the same form as for a
  // failed read.
  if (!catalogue) fault = file + ": " + fault;
  return catalogue;
}
