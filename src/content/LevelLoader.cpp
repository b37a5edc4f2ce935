/*
 * Keeps the current level's data and answers questions about it. Reading a file by level number or
 * by path ends in LoadLevelText, which parses the text, or copies this thread's last parse, and
 * replaces the level data only when the parse succeeded. After a load, the DataTo methods turn
 * layer numbers into types through the tile names gathered so far, and the Random methods draw
 * from the colours and weights of the level.
 */
#include "content/LevelLoader.h"

#include <optional>
#include <string>

#include "content/Item.h"
#include "content/LevelParser.h"
#include "content/TileCatalog.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SingleInstance.h"


namespace {

// Kinds and weights are matched by index, and weights of zero or less are left out of both the sum
// and the walk, so the two loops agree.
template <class Kind>
[[nodiscard]] Kind DrawByWeight(const std::vector<Kind>& kinds, const std::vector<int>& weights) {
  // Same result as drawing from a bag holding each kind weight times, without building the bag.
  int total = 0;
  for (std::size_t i = 0; i < kinds.size() && i < weights.size(); ++i)
    if (weights[i] > 0) total += weights[i];
  if (total <= 0) return Kind{};
  // With weights 10, 0, 30 the total is 40; a pick of 12 passes the first kind, leaves 2, skips
  // the second and lands on the third.
  int pick = engine::Engine::Get().random().Range(0, total);
  for (std::size_t i = 0; i < kinds.size() && i < weights.size(); ++i) {
    if (weights[i] <= 0) continue;
    if (pick < weights[i]) return kinds[i];
    pick -= weights[i];
  }
  return Kind{};
}

}  // namespace

void LevelLoader::Awake() { instance.Claim(this, InstanceScope::APP); }

bool LevelLoader::LoadLevel(bool debug) {
  if (debug) level = 999;
  const std::string relative = "levels/" + std::to_string(level) + ".json";
  std::string whyNot;
  const std::shared_ptr<const std::string> text = engine::ReadFileKept(engine::Engine::Get().AssetPath(relative), &whyNot);
  if (!text) {
    engine::LogError("level " + std::to_string(level) + " (" + relative + "): cannot read the file: " + whyNot);
    return false;
  }
  std::string fault;
  if (!LoadLevelText(*text, "level " + std::to_string(level), fault)) {
    engine::LogError(fault);
    return false;
  }
  return true;
}

bool LevelLoader::LoadLevelFile(const std::string& path, std::string& fault) {
  std::string whyNot;
  const std::optional<std::string> text = engine::ReadFile(path, &whyNot);
  if (!text) {
    fault = path + ": cannot read the file: " + whyNot;
    return false;
  }
  return LoadLevelText(*text, path, fault);
}

bool LevelLoader::LoadLevelText(const std::string& text, const std::string& source, std::string& fault) {
  // A bot opens the same level on a fresh loader every game: the file is parsed once per thread,
  // and each game takes a copy.
  struct Parsed {
    std::string text;
    TileNames known;
    LevelParse parse;
  };
  thread_local std::optional<Parsed> last;
  // The names known before the parse are part of the key, because they decide which tile names the
  // result holds; the same text under other names is parsed again.
  if (!last || last->text != text || last->known != names) last = Parsed{text, names, ParseLevel(text, names)};
  LevelParse parse = last->parse;
  if (!parse.ok) {
    fault = source + ": " + parse.fault;
    return false;
  }
  for (const std::string& id : parse.renamedIds)
    engine::LogWarning(source + ": tileset names tile id " + id + " differently from the first level loaded; " +
                       "keeping \"" + names[id] + "\"");
  // Assigns only the LevelData part, so level stays as it is. It comes after the fault check,
  // which is why a refused level leaves the old one whole.
  static_cast<LevelData&>(*this) = std::move(parse.data);
  names = std::move(parse.names);
  return true;
}

// No load depends on this, since LoadLevelText replaces the data as a whole. The tile names stay,
// as do the board size and the moves.
void LevelLoader::Clear() {
  tileLayerData.clear();
  waffleLayerData.clear();
  itemLayerData.clear();
  cageLayerData.clear();
  usingCookies.clear();
  usingColors.clear();
  cookieWeight.clear();
  usingGingerbreads.clear();
  gingerbreadWeight.clear();
  gingerbreadMarkers.clear();
  collectibleCollectColumnMarkers.clear();
  collectibleCollectNodeMarkers.clear();
  collectibleGenerateMarkers.clear();
  maxGingerbread = 0;
  target1Type = target2Type = target3Type = target4Type = TARGET_TYPE::NONE;
  target1Amount = target2Amount = target3Amount = target4Amount = 0;
  target1Color = target2Color = target3Color = target4Color = 0;
  collectibleMaxOnBoard = 0;
  marshmallowMoreThanTarget = 0;
  warnings.clear();
}

namespace {

// Layer numbers are one above the tile id, so key 5 looks up id "4", and 0 is an empty cell. The
// pointer leads into names and holds only while that entry stays.
[[nodiscard]] const std::string* NameOfKey(const TileNames& names, int key) {
  if (key <= 0) return nullptr;
  auto found = names.find(std::to_string(key - 1));
  return found == names.end() ? nullptr : &found->second;
}

}  // namespace

TILE_TYPE LevelLoader::DataToTileType(int key) const {
  const std::string* name = NameOfKey(names, key);
  return name ? TileTypeFromName(*name) : TILE_TYPE::NONE;
}

WAFFLE_TYPE LevelLoader::DataToWaffleType(int key) const {
  const std::string* name = NameOfKey(names, key);
  return name ? WaffleTypeFromName(*name) : WAFFLE_TYPE::NONE;
}

ITEM_TYPE LevelLoader::DataToItemType(int key) const {
  const std::string* name = NameOfKey(names, key);
  return name ? ItemTypeFromName(*name) : ITEM_TYPE::NONE;
}

CAGE_TYPE LevelLoader::DataToCageType(int key) const {
  const std::string* name = NameOfKey(names, key);
  return name ? CageTypeFromName(*name) : CAGE_TYPE::NONE;
}

TARGET_TYPE LevelLoader::DataToTargetType(int data) { return TargetTypeFromNumber(data); }

ITEM_TYPE LevelLoader::RandomCookie() const { return DrawByWeight(usingCookies, cookieWeight); }

int LevelLoader::RandomColor() const { return Item::ColorOf(RandomCookie()); }

ITEM_TYPE LevelLoader::RandomGingerbread() const { return DrawByWeight(usingGingerbreads, gingerbreadWeight); }
