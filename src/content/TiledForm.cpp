/*
 * Turns the list form of a level document's tilesets and properties into keyed objects, editing
 * the parsed JSON in place. NormalizeTiledForm takes the tilesets first and the properties last,
 * and the first fault text ends the work, so a faulty document may be left half converted. Parts
 * that are missing or not arrays pass untouched.
 */
#include "content/TiledForm.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

std::string NormalizeTiles(json& tileset) {
  auto tiles = tileset.find("tiles");
  if (tiles == tileset.end() || !tiles->is_array()) return {};
  json byId = json::object();
  for (const json& tile : *tiles) {
    if (!tile.is_object()) return "a tileset tile is not an object";
    auto id = tile.find("id");
    if (id == tile.end() || !id->is_number_integer() || id->get<std::int64_t>() < 0)
      return "a tileset tile has no id";
    // JSON object keys are text, so id 7 is stored under "7"; a second tile with id 7 is then
    // refused instead of replacing the first.
    const std::string key = std::to_string(id->get<std::int64_t>());
    if (byId.contains(key)) return "tileset tile id " + key + " appears twice";
    byId[key] = tile;
  }
  *tiles = std::move(byId);
  return {};
}

std::string NormalizeProperties(json& document) {
  auto properties = document.find("properties");
  if (properties == document.end() || !properties->is_array()) return {};
  json byName = json::object();
  for (const json& property : *properties) {
    if (!property.is_object()) return "a property is not an object";
    auto name = property.find("name");
    auto value = property.find("value");
    if (name == property.end() || !name->is_string()) return "a property has no name";
    if (value == property.end()) return "property \"" + name->get<std::string>() + "\" has no value";
    // A repeated name is no fault here: the later value replaces the earlier one.
    byName[name->get<std::string>()] = *value;
  }
  *properties = std::move(byName);
  return {};
}

}  // namespace

std::string NormalizeTiledForm(json& document) {
  if (!document.is_object()) return {};
  if (auto tilesets = document.find("tilesets"); tilesets != document.end() && tilesets->is_array())
    for (json& tileset : *tilesets)
      if (tileset.is_object())
        if (std::string fault = NormalizeTiles(tileset); !fault.empty()) return fault;
  return NormalizeProperties(document);
}
