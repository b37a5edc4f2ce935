/*
 * Flattens a loaded level into a single line of JSON. Layer cells and piece lists go through one
 * helper that turns enumeration values into names, targets go through another, and numbers,
 * markers and texts are copied as they stand. Keys are written in a fixed order and ordered_json
 * keeps insertion order, so equal levels give equal text; moving or renaming a key changes every
 * summary.
 */
#include "content/LevelSummary.h"

#include <nlohmann/json.hpp>

#include "content/EnumNames.h"
#include "content/LevelData.h"

using nlohmann::ordered_json;

namespace {

template <class E>
ordered_json Names(const std::vector<E>& values) {
  // Starts as an explicit array, so an empty list prints as [] and not as null.
  ordered_json list = ordered_json::array();
  for (E value : values) list.push_back(std::string(NameOf(value)));
  return list;
}

ordered_json Target(TARGET_TYPE type, int amount, int color) {
  // nlohmann reads a list of pairs that each begin with a string as an object, so this gives
  // {"type":…,"amount":…,"color":…}.
  return ordered_json{{"type", std::string(NameOf(type))}, {"amount", amount}, {"color", color}};
}

}  // namespace

std::string LevelSummary(const LevelData& d) {
  ordered_json out;
  out["width"] = d.column;
  out["height"] = d.row;
  out["moves"] = d.moves;
  out["tile_layer"] = Names(d.tileLayerData);
  out["waffle_layer"] = Names(d.waffleLayerData);
  out["item_layer"] = Names(d.itemLayerData);
  out["cage_layer"] = Names(d.cageLayerData);
  out["usingCookies"] = Names(d.usingCookies);
  out["usingColors"] = d.usingColors;
  out["cookieWeight"] = d.cookieWeight;
  out["usingGingerbreads"] = Names(d.usingGingerbreads);
  out["gingerbreadWeight"] = d.gingerbreadWeight;
  out["gingerbreadMarkers"] = d.gingerbreadMarkers;
  out["maxGingerbread"] = d.maxGingerbread;
  out["targets"] = ordered_json::array({Target(d.target1Type, d.target1Amount, d.target1Color),
                                        Target(d.target2Type, d.target2Amount, d.target2Color),
                                        Target(d.target3Type, d.target3Amount, d.target3Color),
                                        Target(d.target4Type, d.target4Amount, d.target4Color)});
  out["stars"] = ordered_json::array({d.score1Star, d.score2Star, d.score3Star});
  out["targetText"] = d.targetText;
  out["collectibleCollectColumnMarkers"] = d.collectibleCollectColumnMarkers;
  out["collectibleCollectNodeMarkers"] = d.collectibleCollectNodeMarkers;
  out["collectibleGenerateMarkers"] = d.collectibleGenerateMarkers;
  out["collectibleMaxOnBoard"] = d.collectibleMaxOnBoard;
  out["marshmallowMoreThanTarget"] = d.marshmallowMoreThanTarget;
  out["cake"] = d.cake;
  out["warnings"] = d.warnings;
  // Indent -1 keeps everything on one line. With the replace handler, bytes that are not valid
  // UTF-8 in a text become the replacement character; the default handler would throw.
  return out.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}
