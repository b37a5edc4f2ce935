/*
 * Turns the JSON text of a level into checked level data, or into one fault that says why the
 * level is refused. Parser::Run guards size and nesting, parses, has NormalizeTiledForm prepare
 * the document and lets Read go through sides, tileset, layers and properties, in an order where
 * later steps use what earlier ones stored. Check then refuses values that read well but cannot be
 * played, and the warning methods add remarks to a level that still loads. Each reading step
 * returns an empty optional to go on, or a Fault that ends the parse.
 */
#include "content/LevelParser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/EnumNames.h"
#include "content/Item.h"
#include "content/TiledForm.h"
#include "content/TileCatalog.h"
#include "engine/JsonDepth.h"
#include "engine/JsonFault.h"
#include "match/LegalMoves.h"
#include "match/Runs.h"

// Nothing in a level depends on the order of an object's members (layers are a list), so a map
// reads any number of them in n log n.
using nlohmann::json;

namespace {

// Tiled keeps flip and rotation flags in the top bits of a layer entry.
constexpr std::uint32_t kTileIdMask = 0x1FFFFFFFu;

// The reason a level is refused. In an optional it reads the opposite way to a value: empty means
// the step succeeded.
struct Fault {
  std::string text;
};

// Removes spaces and tabs only, so a line break at either end stays and makes a number unreadable.
// The result is a view into the caller's text.
[[nodiscard]] std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Accepts blanks around the number and one sign before the digits: " -42 " gives -42, while "-",
// "4 2" and "4.0" give nothing.
[[nodiscard]] std::optional<std::int64_t> ParseInt64(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Eighteen digits stay below the 64-bit limit of about 9.2e18, so the loop needs no overflow
  // test. Leading zeros count towards the eighteen.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// Digits with an optional sign, however many.
[[nodiscard]] bool IsIntegerText(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// At most 40 characters of `text`, for a message.
[[nodiscard]] std::string Shortened(std::string_view text) {
  constexpr std::size_t kShown = 40;
  return std::string(text.substr(0, kShown)) + (text.size() > kShown ? "..." : "");
}

// Text that is no number and a number outside int both come back empty, so callers report the two
// alike.
[[nodiscard]] std::optional<int> ParseInt(std::string_view text) {
  auto value = ParseInt64(text);
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*value);
}

// Gives at least one part, and keeps empty ones: "" is one empty part and "5," is "5" and "". The
// parts are views, so the text must outlive them.
[[nodiscard]] std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

// Makes file text fit for a one-line message. Each byte outside printable ASCII becomes its own
// '?', so a two-byte letter shows as two, and a cut in the middle of a letter leaves no broken
// character.
[[nodiscard]] std::string Quote(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string shown(text.substr(0, kShown));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  return "\"" + shown + (text.size() > kShown ? "...\"" : "\"");
}

// The decimal text a value stands for: texts as they are, integers (and integral numbers) in
// decimal. Empty when the value is not a scalar.
[[nodiscard]] std::optional<std::string> ValueText(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  // Tested before the signed case, because the library also counts unsigned numbers as integers,
  // and a value above the signed range would come out wrong there.
  if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // Below 1e15 a whole double converts to a 64-bit integer exactly, so 12.0 becomes "12".
    // Others, such as 12.5, keep their JSON form and fail later wherever an integer is needed.
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
      return std::to_string(static_cast<std::int64_t>(number));
    return value.dump();
  }
  // Serves properties that take free text; one that needs a number refuses "true" as a
  // non-integer.
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  return std::nullopt;
}

// Holds the state of a single parse. Run moves the result out at the end, so a parser is good for
// one run only.
class Parser {
 public:
  // Starting from the known names lets ReadTileset keep an earlier name when a tile id turns up
  // again.
  explicit Parser(const TileNames& knownNames) { result_.names = knownNames; }

  LevelParse Run(std::string_view text) {
    if (text.size() > kMaxLevelBytes)
      return Fail("the file is " + std::to_string(text.size()) + " bytes, more than the " +
                  std::to_string(kMaxLevelBytes >> 20) + " MiB a level file may take");
    // Looked at in the raw text, before the parse builds a tree that deep and other code has to
    // walk it.
    if (engine::NestsDeeperThan(text)) return Fail("the file " + engine::TooDeepJsonText());
    // The last argument turns exceptions off: bad syntax yields a discarded value, and the text is
    // then handed to JsonFault for the wording.
    json document = json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) return Fail(engine::JsonFault(text));
    if (!document.is_object()) return Fail("the file is not a JSON object");
    // Has to come before Read, which accepts the tileset's tiles and the properties only as
    // objects keyed by id and by name. An empty string means success.
    if (std::string fault = NormalizeTiledForm(document); !fault.empty()) return Fail(fault);
    if (auto fault = Read(document)) return Fail(fault->text);
    result_.ok = true;
    // The move is spelled out because a member, unlike a local, is not moved by a plain return.
    return std::move(result_);
  }

 private:
  // Answers with a fresh result, so nothing half read, neither cells nor names, gets out with the
  // fault.
  LevelParse Fail(std::string fault) {
    LevelParse failed;
    failed.fault = std::move(fault);
    return failed;
  }

  // The sides come first because the layers are measured against them, and the tileset comes
  // before the layers because it says which tile numbers exist. The first fault met is the one
  // reported.
  std::optional<Fault> Read(const json& document) {
    LevelData& d = result_.data;
    if (auto fault = ReadSide(document, "width", d.column)) return fault;
    if (auto fault = ReadSide(document, "height", d.row)) return fault;
    if (auto fault = ReadTileset(document)) return fault;
    if (auto fault = ReadLayers(document)) return fault;
    if (auto fault = ReadProperties(document)) return fault;
    if (auto fault = Check()) return fault;
    // The warnings follow Check because they use markers as cell indexes, and Check has by then
    // proved that these lie on the board.
    WarnIfTheStartIsStuck();
    WarnIfGingerbreadIsNeverCreated();
    WarnOfDeadCollectibleExits();
    WarnOfTrappedCollectibles();
    return std::nullopt;
  }

  // Such a level is playable on the gingerbread it starts with, but most likely its creation
  // columns were forgotten.
  void WarnIfGingerbreadIsNeverCreated() {
    LevelData& d = result_.data;
    if (d.HasTarget(TARGET_TYPE::GINGERBREAD) && d.gingerbreadMarkers.empty())
      d.warnings.push_back(
          "a gingerbread target but no gingerbread_generate_marker: no gingerbread is created, only the "
          "gingerbread placed on the board counts");
    // Gingerbread is made from a cookie in the bottom cell of a marked column.
    for (int column : d.gingerbreadMarkers) {
      // The first cell of the last row plus the column: with 8 rows of 9 columns, marker 3 gives 7
      // * 9 + 3 = 66.
      const std::size_t bottom = static_cast<std::size_t>((d.row - 1) * d.column + column);
      const std::string cell = "the bottom cell (" + std::to_string(d.row - 1) + ", " + std::to_string(column) + ")";
      if (!HoldsPieces(d, bottom)) {
        d.warnings.push_back("gingerbread_generate_marker " + std::to_string(column) + ": " + cell +
                             " cannot hold a piece, so no gingerbread is ever made there");
        continue;
      }
      // Within bounds, since ReadLayers lets a layer through only with one entry per cell.
      const ITEM_TYPE placed = d.itemLayerData[bottom];
      // An empty cell can still receive a cookie, and cookies and gingerbread, fixed or random,
      // are no obstacle, so only other pieces earn the warning.
      if (placed == ITEM_TYPE::NONE || placed == ITEM_TYPE::COOKIE_RAMDOM || Item::IsCookie(placed) ||
          placed == ITEM_TYPE::GINGERBREAD_RANDOM || Item::IsGingerbread(placed))
        continue;
      d.warnings.push_back("gingerbread_generate_marker " + std::to_string(column) + ": " + cell + " starts with " +
                           std::string(TileNameOf(placed)) +
                           ", which cannot turn into gingerbread, so none is made there while it stays");
    }
  }

  // A start without a move is repaired by re-colouring the movable cookies; with none to
  // re-colour the repair would never find a move. Random cookies, or a piece whose colour the
  // board draws, may make a move, so only a start fixed in every cell is judged.
  void WarnIfTheStartIsStuck() {
    LevelData& d = result_.data;
    // One entry per cell, skipped ones included, so that an index still tells row and column to
    // HasLegalMove. Empty cells and those without a plain floor keep the default entry.
    std::vector<MoveCell> cells(d.itemLayerData.size());
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const TILE_TYPE floor = d.tileLayerData[k];
      const ITEM_TYPE type = d.itemLayerData[k];
      if (type == ITEM_TYPE::NONE || (floor != TILE_TYPE::LIGHT_TILE && floor != TILE_TYPE::DARD_TILE)) continue;
      const bool movable = Item::MovableType(type) && d.cageLayerData[k] == CAGE_TYPE::NONE;
      const bool drawn = type == ITEM_TYPE::COOKIE_RAMDOM || type == ITEM_TYPE::GINGERBREAD_RANDOM;
      // One such piece settles it: a cookie can be re-coloured and a random piece may make a move,
      // so there is nothing to warn of.
      if (movable && (drawn || Item::IsCookie(type))) return;
      // A piece in a cage still hands over its colour but is not marked movable, so the move
      // search gets the two facts apart.
      cells[k].color = Item::Matchable(type) ? Item::ColorOf(type) : runs::kNone;
      if (movable) cells[k].movable = type;
    }
    if (!HasLegalMove(std::move(cells), d.column))
      d.warnings.push_back("the start has no move, and no movable cookie that a reshuffle could re-colour");
  }

  // Reads one side of the board, as a number or as text, so 9, 9.0 and "9" are all nine. A boolean
  // is refused, and out is written only once the value is known to lie in 1..kMaxLevelSide.
  std::optional<Fault> ReadSide(const json& document, const char* key, int& out) {
    auto member = document.find(key);
    if (member == document.end()) return Fault{"\"" + std::string(key) + "\" is missing"};
    // Read as the file writes it, so a side too large for any integer is still named as written.
    const std::optional<std::string> text = member->is_boolean() ? std::nullopt : ValueText(*member);
    const std::string_view written = text ? Trim(*text) : std::string_view();
    // Past what a double holds exactly, an integer in the file is read as a double.
    const bool huge = member->is_number_float() && std::isfinite(member->get<double>()) &&
                      member->get<double>() == std::floor(member->get<double>());
    // A side of 1e20 is whole but is written with an exponent, so it is no integer text; it is
    // reported as out of range rather than as not an integer.
    if (huge && !IsIntegerText(written))
      return Fault{"\"" + std::string(key) + "\" is " + Shortened(written) + ", outside 1.." +
                   std::to_string(kMaxLevelSide)};
    // Catches 9.5, words, and values such as lists, which have no text and arrive here as an empty
    // view.
    if (!IsIntegerText(written)) return Fault{"\"" + std::string(key) + "\" is not an integer"};
    const std::optional<std::int64_t> value = ParseInt64(written);
    // A missing value here means more than 18 digits, since the text is already known to be an
    // integer; that too is out of range.
    if (!value || *value < 1 || *value > kMaxLevelSide)
      return Fault{"\"" + std::string(key) + "\" is " + Shortened(written) + ", outside 1.." +
                   std::to_string(kMaxLevelSide)};
    out = static_cast<int>(*value);
    return std::nullopt;
  }

  // Only the first tileset is read. Its image file names become the tile names that the layers are
  // later translated by.
  std::optional<Fault> ReadTileset(const json& document) {
    auto tilesets = document.find("tilesets");
    if (tilesets == document.end() || !tilesets->is_array() || tilesets->empty())
      return Fault{"\"tilesets\" is missing or empty"};
    const json& tileset = tilesets->front();
    if (!tileset.is_object()) return Fault{"the first tileset is not an object"};
    auto tiles = tileset.find("tiles");
    if (tiles == tileset.end() || !tiles->is_object()) {
      // A map that points to a tileset in another file gets its own message, since the cure is
      // different from that of a missing tile list.
      if (tileset.contains("source")) return Fault{"the first tileset must be embedded in the map"};
      return Fault{"the first tileset has no \"tiles\""};
    }
    if (tiles->size() > kMaxTiles)
      return Fault{"the first tileset has " + std::to_string(tiles->size()) + " tiles, more than the " +
                   std::to_string(kMaxTiles) + " a level may use"};
    for (const auto& [id, tile] : tiles->items()) {
      // For a tile that is not an object nothing is searched; the end iterator is only a filler,
      // and the test below refuses such a tile before it is used.
      auto image = tile.is_object() ? tile.find("image") : tile.end();
      if (!tile.is_object() || image == tile.end() || !image->is_string())
        return Fault{"tileset tile " + Quote(id) + " has no image"};
      std::string name = image->get<std::string>();
      // The folder is cut off first, so dots in folder names do no harm, and then everything from
      // the first dot on: "art/v1.2/box.png" becomes "box.png" and then "box".
      if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
      if (const std::size_t dot = name.find('.'); dot != std::string::npos) name.erase(dot);
      // Kept apart from the names, which may also hold ids learnt from earlier levels that this
      // file lacks.
      fileIds_.insert(id);
      // An emplace leaves an existing entry alone, so the earlier name wins; a differing one is
      // only noted for the caller to report.
      auto [known, added] = result_.names.emplace(id, name);
      if (!added && known->second != name) result_.renamedIds.push_back(id);
    }
    return std::nullopt;
  }

  // Each of the four layers must appear exactly once and have one entry per cell. Layers under
  // other names are skipped, though they too need a name and a data array.
  std::optional<Fault> ReadLayers(const json& document) {
    auto layers = document.find("layers");
    if (layers == document.end() || !layers->is_array()) return Fault{"\"layers\" is missing"};
    // Widened before the multiplication, so the product is formed as a size and not as an int.
    const std::size_t cells = static_cast<std::size_t>(result_.data.column) * result_.data.row;
    bool seen[4] = {false, false, false, false};
    constexpr const char* kNames[4] = {"tile_layer", "waffle_layer", "item_layer", "cage_layer"};
    for (const json& layer : *layers) {
      if (!layer.is_object()) return Fault{"a layer is not an object"};
      auto name = layer.find("name");
      auto data = layer.find("data");
      if (name == layer.end() || !name->is_string()) return Fault{"a layer has no name"};
      const std::string layerName = name->get<std::string>();
      if (data == layer.end() || !data->is_array())
        return Fault{"layer " + Quote(layerName) + " has no \"data\" array (save layers in CSV form)"};
      int kind = -1;
      for (int k = 0; k < 4; ++k)
        if (layerName == kNames[k]) kind = k;
      if (kind < 0) continue;
      if (seen[kind]) return Fault{"layer " + layerName + " appears twice"};
      seen[kind] = true;
      // Later methods index all four layers by the same cell number without testing, and rely on
      // this match.
      if (data->size() != cells)
        return Fault{"layer " + layerName + " has " + std::to_string(data->size()) + " entries, expected " +
                     std::to_string(cells)};
      // Cells run row by row, so the entry at index i * column + j belongs to row i, column j.
      for (std::size_t index = 0; index < cells; ++index) {
        auto entry = Entry((*data)[index]);
        if (!entry) return Fault{"layer " + layerName + " entry " + std::to_string(index) + " is not a tile number"};
        if (auto fault = Append(static_cast<LayerKind>(kind), *entry, layerName, index)) return fault;
      }
    }
    // Runs after all layers are read, since they may come in any order; a missing one is reported
    // by name.
    for (int k = 0; k < 4; ++k)
      if (!seen[k]) return Fault{"layer " + std::string(kNames[k]) + " is missing"};
    return std::nullopt;
  }

  // The entry as the file writes it, flip flags included.
  static std::optional<std::uint32_t> Entry(const json& value) {
    std::optional<std::int64_t> number;
    // Compared while still unsigned, because a huge value could turn negative in the signed type.
    // Numbers with a fraction part match none of the branches and are refused.
    if (value.is_number_unsigned())
      number = value.get<std::uint64_t>() <= 0xFFFFFFFFu ? std::optional<std::int64_t>(value.get<std::int64_t>())
                                                          : std::nullopt;
    else if (value.is_number_integer())
      number = value.get<std::int64_t>();
    else if (value.is_string())
      number = ParseInt64(value.get<std::string>());
    // The upper bound is all 32 bits and not the id mask, since the flags in the top bits are
    // still part of the entry.
    if (!number || *number < 0 || *number > 0xFFFFFFFFll) return std::nullopt;
    return static_cast<std::uint32_t>(*number);
  }

  // Translates one layer entry and adds it to its layer. Unless it returns a fault it appends
  // exactly one value, which keeps the cell numbers of the four layers in step.
  std::optional<Fault> Append(LayerKind kind, std::uint32_t entry, const std::string& layerName, std::size_t index) {
    LevelData& d = result_.data;
    // Drops the flags, so a turned tile counts as the plain one: 0x80000005 becomes 5, which is
    // tile id "4". A result of 0 is an empty cell.
    const std::uint32_t gid = entry & kTileIdMask;
    std::string name;
    if (gid != 0) {
      const std::string id = std::to_string(gid - 1);
      // Asks the ids of this file, not the names, which could still know the tile from an earlier
      // level. The message gives the entry with its flags, as the file has it.
      if (fileIds_.count(id) == 0)
        return Fault{"layer " + layerName + " entry " + std::to_string(index) + " is tile " + std::to_string(entry) +
                     ", which the tileset does not have"};
      // Adds no entry to the map, because each id in fileIds_ was given a name when the tileset
      // was read.
      name = result_.names[id];
      // A tile on the wrong layer is only a warning, and the code below still appends a value for
      // the cell. With 9 columns, index 20 is named as cell (2, 2).
      if (!BelongsTo(name, kind)) {
        const int column = d.column;
        d.warnings.push_back("cell (" + std::to_string(index / column) + ", " + std::to_string(index % column) +
                             "): " + layerName + " has tile " + Quote(name) + ", which is not " +
                             KindWords(kind) + "; the cell gets none");
      }
    }
    switch (kind) {
      case LayerKind::TILE: d.tileLayerData.push_back(gid == 0 ? TILE_TYPE::NONE : TileTypeFromName(name)); break;
      case LayerKind::WAFFLE: d.waffleLayerData.push_back(gid == 0 ? WAFFLE_TYPE::NONE : WaffleTypeFromName(name)); break;
      case LayerKind::ITEM: d.itemLayerData.push_back(gid == 0 ? ITEM_TYPE::NONE : ItemTypeFromName(name)); break;
      case LayerKind::CAGE: d.cageLayerData.push_back(gid == 0 ? CAGE_TYPE::NONE : CageTypeFromName(name)); break;
    }
    return std::nullopt;
  }

  // Both layer and name must match, so a name known on one layer does not pass on another.
  static bool BelongsTo(const std::string& name, LayerKind kind) {
    for (const TileEntry& entry : TileCatalog())
      if (entry.layer == kind && entry.name == name) return true;
    return false;
  }

  // The words carry their article because they finish the sentence "which is not ..." in the
  // warning.
  static const char* KindWords(LayerKind kind) {
    switch (kind) {
      case LayerKind::TILE: return "a floor";
      case LayerKind::WAFFLE: return "a waffle";
      case LayerKind::ITEM: return "a piece";
      case LayerKind::CAGE: return "a cage";
    }
    return "";
  }

  // Properties

  std::optional<Fault> ReadProperties(const json& document) {
    // Gathers every property as text first, so the readers below can ask by key in their own order
    // and treat 20 and "20" alike. That order also decides which of several faults is reported.
    auto properties = document.find("properties");
    if (properties == document.end() || !properties->is_object()) return Fault{"\"properties\" is missing"};
    for (const auto& [key, value] : properties->items()) {
      auto text = ValueText(value);
      if (!text) return Fault{"property " + Quote(key) + " is not text or a number"};
      props_.emplace(key, std::move(*text));
    }
    LevelData& d = result_.data;
    if (auto fault = ReadColors("cookies", "cookies_weight", true, d.usingCookies, &d.usingColors, d.cookieWeight))
      return fault;
    // Gingerbread is optional: an absent or empty list means none. Once the list has content the
    // weight property must exist, but an empty one leaves the level without gingerbread colours.
    if (auto flags = Find("gingerbread"); flags && !flags->empty()) {
      auto weights = Find("gingerbread_weight");
      if (!weights) return Fault{"property \"gingerbread_weight\" is missing"};
      if (!weights->empty())
        if (auto fault = ReadColors("gingerbread", "gingerbread_weight", false, d.usingGingerbreads, nullptr,
                                    d.gingerbreadWeight))
          return fault;
    }
    // An optional number that is absent or empty leaves the field at the value LevelData starts
    // with.
    if (auto fault = ReadOptionalInt("gingerbread_max_on_board", d.maxGingerbread)) return fault;
    if (auto fault = ReadList("gingerbread_generate_marker", d.gingerbreadMarkers)) return fault;
    if (auto fault = ReadInt("moves", d.moves)) return fault;
    // Arrays of pointers let one loop fill four separately named slots; t = 0 reads "target_1"
    // into the first.
    TARGET_TYPE* types[4] = {&d.target1Type, &d.target2Type, &d.target3Type, &d.target4Type};
    int* amounts[4] = {&d.target1Amount, &d.target2Amount, &d.target3Amount, &d.target4Amount};
    int* colors[4] = {&d.target1Color, &d.target2Color, &d.target3Color, &d.target4Color};
    for (int t = 0; t < 4; ++t)
      if (auto fault = ReadTarget("target_" + std::to_string(t + 1), *types[t], *amounts[t], *colors[t]))
        return fault;
    if (auto fault = ReadInt("score_1_star", d.score1Star)) return fault;
    if (auto fault = ReadInt("score_2_star", d.score2Star)) return fault;
    if (auto fault = ReadInt("score_3_star", d.score3Star)) return fault;
    if (auto fault = ReadInt("cake", d.cake)) return fault;
    auto targetText = Find("target_text");
    // The text may be empty but the property must be there, which is why only the pointer is
    // tested.
    if (!targetText) return Missing("target_text");
    d.targetText = *targetText;
    if (auto fault = ReadList("collectible_collect_marker", d.collectibleCollectColumnMarkers)) return fault;
    if (auto fault = ReadList("collectible_collect_node_marker", d.collectibleCollectNodeMarkers)) return fault;
    if (auto fault = ReadList("collectible_generate_marker", d.collectibleGenerateMarkers)) return fault;
    if (auto fault = ReadOptionalInt("collectible_max_on_board", d.collectibleMaxOnBoard)) return fault;
    if (auto fault = ReadOptionalInt("marshmallow_more_than_target", d.marshmallowMoreThanTarget)) return fault;
    return std::nullopt;
  }

  // Tells an absent property, null, from an empty one. The pointer stays good for the rest of the
  // parse, as props_ is not changed once ReadProperties has filled it.
  [[nodiscard]] const std::string* Find(const std::string& key) const {
    auto found = props_.find(key);
    return found == props_.end() ? nullptr : &found->second;
  }

  static Fault Missing(const std::string& key) { return Fault{"property \"" + key + "\" is missing"}; }
  static Fault NotInteger(const std::string& key, std::string_view text) {
    return Fault{"property \"" + key + "\" is not an integer: " + Quote(text)};
  }

  // An empty text counts as a non-integer here, and out keeps its value on any fault.
  std::optional<Fault> ReadInt(const std::string& key, int& out) {
    const std::string* text = Find(key);
    if (!text) return Missing(key);
    auto value = ParseInt(*text);
    if (!value) return NotInteger(key, *text);
    out = *value;
    return std::nullopt;
  }

  std::optional<Fault> ReadOptionalInt(const std::string& key, int& out) {
    const std::string* text = Find(key);
    if (!text || text->empty()) return std::nullopt;
    return ReadInt(key, out);
  }

  // For markers, where the position in the list means nothing: a missing property is an empty list
  // and blank parts are skipped, so "3,,5," gives 3 and 5.
  std::optional<Fault> ReadList(const std::string& key, std::vector<int>& out) {
    const std::string* text = Find(key);
    if (!text) return std::nullopt;
    for (std::string_view part : Split(*text)) {
      if (Trim(part).empty()) continue;
      auto value = ParseInt(part);
      if (!value) return Fault{"property \"" + key + "\" has a non-integer entry " + Quote(part)};
      out.push_back(*value);
    }
    return std::nullopt;
  }

  // Stricter than ReadList because the position names the colour: skipping a blank part would
  // shift each later entry to another colour, so it is a fault.
  std::optional<Fault> ReadIntList(const std::string& key, std::vector<int>& out) {
    const std::string* text = Find(key);
    if (!text) return Missing(key);
    for (std::string_view part : Split(*text)) {
      auto value = ParseInt(part);
      if (!value) return Fault{"property \"" + key + "\" has a non-integer entry " + Quote(part)};
      out.push_back(*value);
    }
    return std::nullopt;
  }

  // Entry i of both lists speaks of colour i + 1. Flags "1,0,1" with weights "10,20,30" give
  // colours 1 and 3 with weights 10 and 30.
  std::optional<Fault> ReadColors(const std::string& flagKey, const std::string& weightKey, bool cookies,
                                  std::vector<ITEM_TYPE>& kinds, std::vector<int>* colorsOut,
                                  std::vector<int>& weightsOut) {
    std::vector<int> flags, weights;
    if (auto fault = ReadIntList(flagKey, flags)) return fault;
    if (auto fault = ReadIntList(weightKey, weights)) return fault;
    // There are six colours: a seventh entry would otherwise be dropped without a word.
    for (const auto* list : {&flags, &weights})
      if (list->size() > 6)
        return Fault{"property \"" + (list == &flags ? flagKey : weightKey) + "\" has " +
                     std::to_string(list->size()) + " entries, more than the 6 colours"};
    // Spare weights beyond the flags are allowed and ignored, but each flag needs one, because the
    // loop below reads the weight at the flag's index.
    if (weights.size() < flags.size())
      return Fault{"property \"" + weightKey + "\" has " + std::to_string(weights.size()) + " entries, fewer than the " +
                   std::to_string(flags.size()) + " of \"" + flagKey + "\""};
    for (int weight : weights)
      if (weight < 0) return Fault{"property \"" + weightKey + "\" has a negative weight"};
    for (std::size_t i = 0; i < flags.size(); ++i) {
      // Only a flag of exactly 1 puts a colour in use. The upper limit on weights is therefore
      // tested for used colours alone, while a negative weight is refused anywhere in the list.
      if (flags[i] != 1) continue;
      if (weights[i] > kMaxWeight)
        return Fault{"property \"" + weightKey + "\" has a weight above " + std::to_string(kMaxWeight)};
      const int color = static_cast<int>(i) + 1;
      kinds.push_back(cookies ? Item::CookieOfColor(color) : Item::GingerbreadOfColor(color));
      if (colorsOut) colorsOut->push_back(color);
      // Kinds, colours and weights grow together so that one index fits all three; the weighted
      // draw and Drawn depend on it. A weight of 0 is kept here and left to them.
      weightsOut.push_back(weights[i]);
    }
    return std::nullopt;
  }

  // Reads "type,amount" or "type,amount,colour": "1,20,3" is type 1, amount 20, colour 3.
  std::optional<Fault> ReadTarget(const std::string& key, TARGET_TYPE& type, int& amount, int& color) {
    const std::string* text = Find(key);
    if (!text) return Missing(key);
    const std::vector<std::string_view> parts = Split(*text);
    // An empty text or a lone number leaves the slot unset, which is no fault by itself;
    // CheckTargetColors later insists that some slot counts something.
    if (parts.size() < 2) return std::nullopt;
    // An amount without a kind would count nothing, and the slot would read as empty.
    if (Trim(parts[0]).empty()) return Fault{"property \"" + key + "\" has no target type: " + Quote(*text)};
    auto typeNumber = ParseInt(parts[0]);
    if (!typeNumber) return NotInteger(key, *text);
    auto amountNumber = ParseInt(parts[1]);
    if (!amountNumber) return NotInteger(key, *text);
    // Starts at 0 and not empty, so a target written without a colour passes the test below with
    // colour 0.
    std::optional<int> colorNumber = 0;
    if (parts.size() == 3) colorNumber = ParseInt(parts[2]);
    if (!colorNumber) return NotInteger(key, *text);
    if (*amountNumber < 0 || *colorNumber < 0)
      return Fault{"property \"" + key + "\" has a negative amount or colour"};
    if (TargetTypeFromNumber(*typeNumber) == TARGET_TYPE::NONE)
      return Fault{"property \"" + key + "\" has target type " + std::to_string(*typeNumber) + " in " + Quote(*text) +
                   ", which is none of the types 1..13"};
    // Met before the first move, such a slot would show its 0 without a tick all level long. A
    // score slot is not shown, and nothing counts one down.
    if (*amountNumber == 0 && TargetTypeFromNumber(*typeNumber) != TARGET_TYPE::SCORE)
      return Fault{"property \"" + key + "\" asks for an amount of 0 in " + Quote(*text) +
                   ", a target met before the first move"};
    // The slot is filled only after every test has passed, so type, amount and colour belong
    // together.
    type = TargetTypeFromNumber(*typeNumber);
    amount = *amountNumber;
    color = *colorNumber;
    return std::nullopt;
  }

  // Checks of values that read well but cannot be played.

  std::optional<Fault> Check() const {
    const LevelData& d = result_.data;
    // With one colour the board cascades for ever, with two it hardly settles.
    int drawable = 0;
    // A colour may be in use with weight 0, which reads well but is never drawn, so only positive
    // weights count.
    for (int weight : d.cookieWeight) drawable += weight > 0 ? 1 : 0;
    if (drawable == 0) return Fault{"no cookie colour is in use with a positive weight"};
    if (drawable < 3)
      return Fault{"only " + std::to_string(drawable) + " cookie colour" + (drawable == 1 ? " is" : "s are") +
                   " in use with a positive weight; a level needs at least 3"};
    // Random gingerbread on the board takes the cookie colours; only the generated kind draws
    // from the gingerbread weights.
    bool gingerbreadDrawable = false;
    // Matters only when a column is marked to make gingerbread; without markers a level may lack
    // these weights altogether.
    for (int weight : d.gingerbreadWeight) gingerbreadDrawable = gingerbreadDrawable || weight > 0;
    if (!d.gingerbreadMarkers.empty() && !gingerbreadDrawable)
      return Fault{"gingerbread_generate_marker is set but no gingerbread colour has a positive weight"};
    if (auto fault = CheckTargetColors()) return fault;
    if (d.moves < 1) return Fault{"property \"moves\" must be at least 1"};
    // Equal scores pass. Testing the first against 0 is enough, since the other two may not be
    // lower.
    if (d.score1Star < 0 || d.score1Star > d.score2Star || d.score2Star > d.score3Star)
      return Fault{"star scores must rise from score_1_star to score_3_star"};
    if (d.maxGingerbread < 0 || d.collectibleMaxOnBoard < 0 || d.marshmallowMoreThanTarget < 0)
      return Fault{"a limit on the board is negative"};
    // Column markers must lie below the column count and node markers below the cell count: on 9
    // columns and 8 rows that is 0..8 and 0..71.
    if (auto fault = CheckMarkers("gingerbread_generate_marker", d.gingerbreadMarkers, d.column)) return fault;
    if (auto fault = CheckMarkers("collectible_collect_marker", d.collectibleCollectColumnMarkers, d.column))
      return fault;
    if (auto fault = CheckMarkers("collectible_collect_node_marker", d.collectibleCollectNodeMarkers, d.column * d.row))
      return fault;
    if (auto fault = CheckMarkers("collectible_generate_marker", d.collectibleGenerateMarkers, d.column)) return fault;
    return std::nullopt;
  }

  // A cookie or collectible target names what it counts; any other number never counts down.
  std::optional<Fault> CheckTargetColors() const {
    const LevelData& d = result_.data;
    const TARGET_TYPE types[4] = {d.target1Type, d.target2Type, d.target3Type, d.target4Type};
    // A score slot counts nothing, so it is no target either.
    if (std::all_of(std::begin(types), std::end(types),
                    [](TARGET_TYPE type) { return type == TARGET_TYPE::NONE || type == TARGET_TYPE::SCORE; }))
      return Fault{"no target: \"target_1\" to \"target_4\" name nothing to count, so the level's first move would "
                   "win it"};
    const int colors[4] = {d.target1Color, d.target2Color, d.target3Color, d.target4Color};
    for (int t = 0; t < 4; ++t) {
      const std::string key = "property \"target_" + std::to_string(t + 1) + "\"";
      // The colour is tested only for the two types that count by it: 1..6 for cookies, 1..20 for
      // collectibles. Other targets may carry any number that ReadTarget let through.
      const bool cookieOutside = types[t] == TARGET_TYPE::COOKIE && (colors[t] < 1 || colors[t] > 6);
      const bool collectibleOutside = types[t] == TARGET_TYPE::COLLECTIBLE && (colors[t] < 1 || colors[t] > 20);
      if (cookieOutside || collectibleOutside)
        return Fault{key + " names colour " + std::to_string(colors[t]) + ", which it can never count"};
      // Nothing counts a score slot down, so one with an amount would keep the level from being won.
      const int amounts[4] = {d.target1Amount, d.target2Amount, d.target3Amount, d.target4Amount};
      // A score slot with amount 0 is let through, since it asks for nothing.
      if (types[t] == TARGET_TYPE::SCORE && amounts[t] > 0)
        return Fault{key + " is a score target of " + std::to_string(amounts[t]) +
                     ", which nothing counts down, so the level could never be won"};
      // Cookies of a colour the board never draws run out long before any real target.
      if (types[t] == TARGET_TYPE::COOKIE && !Drawn(d, colors[t]))
        return Fault{key + " asks for cookies of colour " + std::to_string(colors[t]) +
                     ", which is not in use with a positive weight"};
    }
    return std::nullopt;
  }

  // Faults a designer should see that still leave the level playable.
  void WarnOfDeadCollectibleExits() {
    LevelData& d = result_.data;
    // A collectible leaves by a column only from the bottom row; a cell there that holds no
    // piece never lets one out.
    for (int column : d.collectibleCollectColumnMarkers) {
      // The same sum as for gingerbread columns, as a collect marker names a column and the exit
      // is its bottom cell.
      const std::size_t bottom = static_cast<std::size_t>((d.row - 1) * d.column + column);
      const TILE_TYPE floor = bottom < d.tileLayerData.size() ? d.tileLayerData[bottom] : TILE_TYPE::NONE;
      if (floor == TILE_TYPE::NONE || floor == TILE_TYPE::PASS_THROUGH)
        d.warnings.push_back("collectible_collect_marker " + std::to_string(column) + ": the bottom cell (" +
                             std::to_string(d.row - 1) + ", " + std::to_string(column) +
                             ") cannot hold a piece, so no collectible ever leaves there");
    }
    // These markers are cell numbers, not columns: on 9 columns, marker 20 is row 2, column 2.
    for (int order : d.collectibleCollectNodeMarkers) {
      if (HoldsPieces(d, static_cast<std::size_t>(order))) continue;
      d.warnings.push_back("collectible_collect_node_marker " + std::to_string(order) + ": the cell (" +
                           std::to_string(order / d.column) + ", " + std::to_string(order % d.column) +
                           ") cannot hold a piece, so no collectible ever leaves there");
    }
    // New collectibles appear only in the top row.
    for (int column : d.collectibleGenerateMarkers) {
      // In row 0 the column is also the cell number, so it needs no conversion.
      if (HoldsPieces(d, static_cast<std::size_t>(column))) continue;
      d.warnings.push_back("collectible_generate_marker " + std::to_string(column) + ": the top cell (0, " +
                           std::to_string(column) + ") cannot hold a piece, so no collectible is ever made there");
    }
  }

  // A collectible gets about by being swapped with a neighbour and by falling: straight down,
  // through pass-through cells too, or slipping down past a corner. One that can get to no exit
  // that way never leaves the board, and a level counting on it can never be won.
  void WarnOfTrappedCollectibles() {
    // Searches from the exits outwards once, instead of from every collectible, and then looks up
    // each starting cell in the result.
    LevelData& d = result_.data;
    const int rows = d.row;
    const int columns = d.column;
    const auto at = [columns](int i, int j) { return static_cast<std::size_t>(i * columns + j); };
    const auto inside = [rows, columns](int i, int j) { return i >= 0 && j >= 0 && i < rows && j < columns; };
    // A pass-through cell lets a piece fall through but cannot keep one. This test therefore
    // serves for falling, and the stricter one below for swaps, exits and starting places.
    const auto passes = [&](int i, int j) { return inside(i, j) && d.tileLayerData[at(i, j)] != TILE_TYPE::NONE; };
    const auto stores = [&](int i, int j) { return inside(i, j) && HoldsPieces(d, at(i, j)); };

    // Back from the exits along every way a collectible could have come.
    std::vector<char> reaches(static_cast<std::size_t>(rows * columns), 0);
    std::vector<std::pair<int, int>> open;
    // A cell is marked as it is queued, so it enters the list at most once and the search ends
    // even where cells lead back to each other.
    const auto reach = [&](int i, int j) {
      if (reaches[at(i, j)]) return;
      reaches[at(i, j)] = 1;
      open.emplace_back(i, j);
    };
    // The search starts only at exits that can hold a piece; the others have already been warned
    // of.
    for (int column : d.collectibleCollectColumnMarkers)
      if (stores(rows - 1, column)) reach(rows - 1, column);
    for (int order : d.collectibleCollectNodeMarkers)
      if (stores(order / columns, order % columns)) reach(order / columns, order % columns);
    // Without a usable exit a single warning replaces one for each collectible, and only if the
    // level has some on the board or as a target.
    if (open.empty()) {
      const bool placed = std::any_of(d.itemLayerData.begin(), d.itemLayerData.end(),
                                      [](ITEM_TYPE type) { return Item::IsCollectible(type); });
      if (placed || d.HasTarget(TARGET_TYPE::COLLECTIBLE))
        d.warnings.push_back(
            "collectibles but no exit a piece can stand on (collectible_collect_marker, "
            "collectible_collect_node_marker), so none ever leaves the board");
      return;
    }
    while (!open.empty()) {
      // Takes a copy, because pop_back destroys the element a reference would point to.
      const auto [i, j] = open.back();
      open.pop_back();
      // A swap works both ways but needs a piece on each side, so both cells must be able to hold
      // one.
      if (stores(i, j))
        for (const auto& [di, dj] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
          if (stores(i + di, j + dj)) reach(i + di, j + dj);
      // Falling goes one way, so only the row above is added: a piece reaches (7, 3) from (6, 2),
      // (6, 3) or (6, 4).
      for (int dj : {-1, 0, 1})
        if (passes(i - 1, j + dj)) reach(i - 1, j + dj);
    }

    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < columns; ++j) {
        const ITEM_TYPE placed = d.itemLayerData[at(i, j)];
        // A collectible on a cell that cannot hold a piece is passed over; this warning is about
        // routes, not about the floor.
        if (!Item::IsCollectible(placed) || !stores(i, j) || reaches[at(i, j)]) continue;
        d.warnings.push_back(std::string(TileNameOf(placed)) + " at cell (" + std::to_string(i) + ", " +
                             std::to_string(j) + ") can reach no exit, so it never leaves the board");
      }
    // New ones come only for a collectible target, in the top row.
    if (!d.HasTarget(TARGET_TYPE::COLLECTIBLE)) return;
    // An empty marker list stands for every column, so each top cell is then looked at as a place
    // where collectibles are made.
    const bool everyColumn = d.collectibleGenerateMarkers.empty();
    for (int j = 0; j < columns; ++j) {
      const bool marked = std::find(d.collectibleGenerateMarkers.begin(), d.collectibleGenerateMarkers.end(), j) !=
                          d.collectibleGenerateMarkers.end();
      // A top cell that cannot hold a piece is skipped, because WarnOfDeadCollectibleExits already
      // reports it when it is marked.
      if ((!everyColumn && !marked) || !stores(0, j) || reaches[at(0, j)]) continue;
      d.warnings.push_back((everyColumn ? std::string("a collectible made at the top cell (0, ")
                                        : "collectible_generate_marker " + std::to_string(j) +
                                              ": a collectible made at the top cell (0, ") +
                           std::to_string(j) + ") can reach no exit, so it never leaves the board");
    }
  }

  // Prefers the name the level's tiles use, so a warning can be matched to the map. The layer is
  // compared too, since the number of an item may also stand for something on another layer.
  static std::string_view TileNameOf(ITEM_TYPE type) {
    for (const TileEntry& entry : TileCatalog())
      if (entry.layer == LayerKind::ITEM && entry.value == static_cast<std::int32_t>(type)) return entry.name;
    return NameOf(type);
  }

  // A cell number past the end counts as having no floor. The unsigned type makes a negative
  // number very large, so it falls under the same test.
  static bool HoldsPieces(const LevelData& d, std::size_t order) {
    const TILE_TYPE floor = order < d.tileLayerData.size() ? d.tileLayerData[order] : TILE_TYPE::NONE;
    return floor != TILE_TYPE::NONE && floor != TILE_TYPE::PASS_THROUGH;
  }

  // True only for a colour that is in use and also has a positive weight, read from the same index
  // of the two lists.
  static bool Drawn(const LevelData& d, int color) {
    for (std::size_t k = 0; k < d.usingColors.size() && k < d.cookieWeight.size(); ++k)
      if (d.usingColors[k] == color && d.cookieWeight[k] > 0) return true;
    return false;
  }

  // The limit itself is already outside: with a limit of 9 the message says 0..8. Duplicates are
  // accepted.
  static std::optional<Fault> CheckMarkers(const std::string& key, const std::vector<int>& markers, int limit) {
    for (int marker : markers)
      if (marker < 0 || marker >= limit)
        return Fault{"property \"" + key + "\" has " + std::to_string(marker) + ", outside 0.." +
                     std::to_string(limit - 1)};
    return std::nullopt;
  }

  // Filled step by step by the readers; only Run hands it out, and only when no step reported a
  // fault.
  LevelParse result_;
  // Tile ids of this file's first tileset, in their text form, against which Append checks the
  // layer entries.
  std::set<std::string> fileIds_;
  std::map<std::string, std::string> props_;
};

}  // namespace

// The range test comes before the cast, so 0, negative numbers and anything above 13 become NONE
// instead of a value without a name.
TARGET_TYPE TargetTypeFromNumber(int data) {
  return data >= 1 && data <= 13 ? static_cast<TARGET_TYPE>(data) : TARGET_TYPE::NONE;
}

// A new parser for each call, so no state passes from one level to the next except the names the
// caller hands in.
LevelParse ParseLevel(std::string_view text, const TileNames& knownNames) {
  return Parser(knownNames).Run(text);
}
