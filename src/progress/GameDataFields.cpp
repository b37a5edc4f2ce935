/*
 * Turns the player's progress into the save's JSON text and back. One table pairs the integer keys
 * with their fields, so writing, reading and range repair walk the same list in the same order,
 * and the level records follow. Reading runs from cheap checks to costly ones: size, nesting and
 * key counts on the raw text, then the parse, the integers and the records. A fault ends the read
 * with a reason, while a repair only adds a line to a list. Values gather in a local copy that
 * replaces the caller's fields at the very end.
 */
#include "progress/GameDataFields.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "content/Configure.h"
#include "engine/JsonDepth.h"

namespace {

using Json = nlohmann::ordered_json;

// The save is an object holding a list of records: anything nested deeper is damage.
constexpr int kMaxDepth = 3;
// The save's object has eleven keys and a record three. The reader keeps the order of a record's
// keys, and so looks each key up along the ones before it: an object of thousands of keys would
// take quadratic time, and is no save.
constexpr std::size_t kMaxObjectKeys = 64;

// The key is a reference, not a copy, so a row is good only as long as the Configure string it
// names. The member pointer lets one loop reach the same field in whichever GameDataFields it is
// given, to read or to write.
struct IntField {
  const std::string& key;
  int GameDataFields::*field;
};

// The order of the file's keys.
std::array<IntField, 10> IntFields() {
  return {{{Configure::player_coin, &GameDataFields::playerCoin},
           {Configure::opened_level, &GameDataFields::openedLevel},
           {Configure::single_breaker, &GameDataFields::singleBreaker},
           {Configure::row_breaker, &GameDataFields::rowBreaker},
           {Configure::column_breaker, &GameDataFields::columnBreaker},
           {Configure::rainbow_breaker, &GameDataFields::rainbowBreaker},
           {Configure::oven_breaker, &GameDataFields::ovenBreaker},
           {Configure::begin_five_moves, &GameDataFields::beginFiveMoves},
           {Configure::begin_rainbow, &GameDataFields::beginRainbow},
           {Configure::begin_bomb_breaker, &GameDataFields::beginBombBreaker}}};
}

// Takes an optional minus and one to ten digits; a plus sign, a space or a point is refused.
// Leading zeros count towards the ten, so "0000000012" reads as 12 but one more zero makes it
// fail.
std::optional<int> ParseDecimal(const std::string& text) {
  std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  // Empty text and a lone "-" end here, so text[0] exists further down. Ten digits reach at most
  // 9999999999, which 64 bits hold, so the loop cannot overflow and the 32-bit check can wait
  // until the sign is applied.
  if (i == text.size() || text.size() - i > 10) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  if (text[0] == '-') value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// A JSON integer, or a text holding one, within 32 bits.
std::optional<int> IntegerOf(const Json& value) {
  // Must come before the signed case, because the library calls an unsigned number an integer too.
  // Read as signed, 18446744073709551615 would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_string()) return ParseDecimal(value.get_ref<const std::string&>());
  return std::nullopt;
}

// For messages only: a text above 40 bytes becomes its first 37 and three dots. The replace
// handler keeps dump from throwing on bytes that are not UTF-8.
std::string Shown(const Json& value) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

bool Fail(std::string& fault, std::string why) {
  fault = std::move(why);
  return false;
}

// Expects an empty record and fills it in the order of the file's keys. After a failure it may be
// partly filled, so the caller must drop it. The index counts from 0, the message from 1.
bool ReadRecord(const Json& value, std::size_t index, LevelRecord& record, std::string& fault) {
  const std::string where = "\"" + Configure::level_statistics + "\" entry " + std::to_string(index + 1);
  if (!value.is_object()) return Fail(fault, where + " is " + Shown(value) + ", not an object");
  for (const std::string* key : {&Configure::level_number, &Configure::level_score, &Configure::level_star})
    if (!value.contains(*key)) return Fail(fault, where + " has no \"" + *key + "\"");
  // With the three keys known to be present, a size of three means there are no others.
  if (value.size() != 3) return Fail(fault, where + " has keys besides its number, score and stars");
  for (const auto& [key, entry] : value.items()) {
    const std::optional<int> number = IntegerOf(entry);
    if (!number) return Fail(fault, where + ": \"" + key + "\" is " + Shown(entry) + ", not a 32-bit integer");
    record.emplace_back(key, *number);
  }
  return true;
}

}  // namespace

// The pointer leads into the record itself and is good only until an entry is added to or removed
// from it.
const int* FindInRecord(const LevelRecord& record, const std::string& key) {
  for (const auto& [name, value] : record)
    if (name == key) return &value;
  return nullptr;
}

// The cast to const picks the overload above; without it this would call itself forever. Casting
// the result back is allowed because the record passed in is not const.
int* FindInRecord(LevelRecord& record, const std::string& key) {
  return const_cast<int*>(FindInRecord(static_cast<const LevelRecord&>(record), key));
}

std::string WriteGameDataJson(const GameDataFields& fields) {
  Json document = Json::object();
  // The ordered JSON type keeps insertion order, so the table's order becomes the file's, with the
  // level records last.
  for (const IntField& f : IntFields()) document[f.key] = fields.*f.field;
  Json records = Json::array();
  for (const LevelRecord& record : fields.levelStatistics) {
    Json entry = Json::object();
    for (const auto& [key, value] : record) entry[key] = value;
    records.push_back(std::move(entry));
  }
  document[Configure::level_statistics] = std::move(records);
  return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool ReadGameDataJson(std::string_view text, GameDataFields& fields, std::string& fault,
                      std::vector<std::string>* repairs, int maxLevel) {
  // Refused before parsing, so a hostile file never builds a deep tree or a huge object.
  if (text.size() > kMaxSaveTextBytes)
    return Fail(fault, "is " + std::to_string(text.size()) + " bytes, more than a save of every level");
  const engine::JsonSize size = engine::MeasureJson(text, kMaxDepth);
  if (size.depth > kMaxDepth) return Fail(fault, "nests deeper than a save can");
  if (size.largestObject > kMaxObjectKeys)
    return Fail(fault, "has an object of " + std::to_string(size.largestObject) + " keys, more than a save holds");
  // The final false turns exceptions off: broken text gives a discarded value, tested next.
  const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) return Fail(fault, "is not JSON");
  if (!document.is_object()) return Fail(fault, "holds JSON that is not an object");

  GameDataFields read;
  for (const IntField& f : IntFields()) {
    const auto found = document.find(f.key);
    if (found == document.end()) return Fail(fault, "has no \"" + f.key + "\"");
    const std::optional<int> number = IntegerOf(*found);
    if (!number) return Fail(fault, "\"" + f.key + "\" is " + Shown(*found) + ", not a 32-bit integer");
    read.*f.field = *number;
  }
  std::vector<std::string> repaired;
  const auto repair = [&](std::string what) { repaired.push_back(std::move(what)); };
  for (const IntField& f : IntFields()) {
    int& value = read.*f.field;
    if (f.field == &GameDataFields::openedLevel) {
      // No repair is noted for this, so a save with only this oddity still reads with an empty
      // repair list.
      if (value < 1) value = 1;  // what the game itself does with an opened level of 0
      if (value > maxLevel) {
        repair("\"" + f.key + "\" is " + std::to_string(value) + ", above the last level " + std::to_string(maxLevel) +
               ": read as " + std::to_string(maxLevel));
        value = maxLevel;
      }
    } else if (value < 0) {
      repair("\"" + f.key + "\" is " + std::to_string(value) + ", below 0: read as 0");
      value = 0;
    }
  }

  const auto records = document.find(Configure::level_statistics);
  if (records == document.end()) return Fail(fault, "has no \"" + Configure::level_statistics + "\"");
  if (!records->is_array()) return Fail(fault, "\"" + Configure::level_statistics + "\" is not a list");
  std::vector<bool> recorded(static_cast<std::size_t>(kMaxSavedLevel) + 1, false);
  for (std::size_t i = 0; i < records->size(); ++i) {
    LevelRecord record;
    // A malformed record fails the whole read, whereas a well-formed one with an impossible value
    // is just left out below. Success also means the three lookups that follow cannot return null.
    if (!ReadRecord((*records)[i], i, record, fault)) return false;
    const int level = *FindInRecord(record, Configure::level_number);
    const int score = *FindInRecord(record, Configure::level_score);
    const int star = *FindInRecord(record, Configure::level_star);
    std::string why;
    // The range test has to come first, since the next branch uses the level as an index. The
    // limit is kMaxSavedLevel, not maxLevel: with a maxLevel of 500, a record for level 600 is
    // kept.
    if (level < 1 || level > kMaxSavedLevel)
      why = "level " + std::to_string(level) + " is outside 1.." + std::to_string(kMaxSavedLevel);
    else if (recorded[static_cast<std::size_t>(level)])
      why = "level " + std::to_string(level) + " has a record before it";
    else if (score < 0)
      why = "the score " + std::to_string(score) + " is below 0";
    else if (star < 0 || star > kMostStars)
      why = std::to_string(star) + " stars is outside 0.." + std::to_string(kMostStars);
    if (!why.empty()) {
      repair("\"" + Configure::level_statistics + "\" entry " + std::to_string(i + 1) + ": " + why + ": left out");
      continue;
    }
    // Marked only once the record is kept. If the first entry for level 5 has 7 stars and is left
    // out, a later valid entry for level 5 still counts.
    recorded[static_cast<std::size_t>(level)] = true;
    read.levelStatistics.push_back(std::move(record));
  }
  fields = std::move(read);
  if (repairs) *repairs = std::move(repaired);
  return true;
}
