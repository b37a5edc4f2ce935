/*
 * Turns the player's progress into JSON text and back. Both directions walk the same table of keys
 * and member pointers, so a field added there is written and also required on reading: a file
 * without its key is then refused. Reading checks depth, syntax and shape first, converts numbers
 * through IntegerOf and list entries through ReadRecord, and gathers everything in a local copy
 * that replaces the caller's values only at the end. The first problem stops it, with a phrase in
 * the fault text to follow the file's name.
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

// The key is a reference, so the Configure string must outlive the table; the member pointer lets
// one loop read or write whichever field it names.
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

// Takes an optional minus and one to ten digits; an empty text, a lone "-", a plus sign or a space
// yields nothing.
std::optional<int> ParseDecimal(const std::string& text) {
  std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  // Ten digits are enough for a 32-bit value and keep the sum well inside 64 bits: at most
  // 9999999999, which the range check below then refuses.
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
  // Unsigned is tested first because is_number_integer is true for it as well:
  // 18446744073709551615 fetched as a signed 64-bit number would turn into -1 and pass.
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

std::string Shown(const Json& value) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  // A dump of 41 bytes or more is cut to 37 plus the dots, 40 in all, so a huge value cannot flood
  // the message.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// The result is false every time, so a caller can set the fault and leave in one return statement.
bool Fail(std::string& fault, std::string why) {
  fault = std::move(why);
  return false;
}

bool ReadRecord(const Json& value, std::size_t index, LevelRecord& record, std::string& fault) {
  const std::string where = "\"" + Configure::level_statistics + "\" entry " + std::to_string(index + 1);
  if (!value.is_object()) return Fail(fault, where + " is " + Shown(value) + ", not an object");
  for (const std::string* key : {&Configure::level_number, &Configure::level_score, &Configure::level_star})
    if (!value.contains(*key)) return Fail(fault, where + " has no \"" + *key + "\"");
  // With the three keys known to be present, a size of three rules out any other.
  if (value.size() != 3) return Fail(fault, where + " has keys besides its number, score and stars");
  for (const auto& [key, entry] : value.items()) {
    const std::optional<int> number = IntegerOf(entry);
    if (!number) return Fail(fault, where + ": \"" + key + "\" is " + Shown(entry) + ", not a 32-bit integer");
    // Appended in the file's order. A failure midway leaves the record half filled, and the caller
    // drops it.
    record.emplace_back(key, *number);
  }
  return true;
}

}  // namespace

// A linear scan that stops at the first match. The pointer leads into the record and is no longer
// valid once the vector reallocates.
const int* FindInRecord(const LevelRecord& record, const std::string& key) {
  for (const auto& [name, value] : record)
    if (name == key) return &value;
  return nullptr;
}

int* FindInRecord(LevelRecord& record, const std::string& key) {
  // Casting const away is sound because the record came in as non-const.
  return const_cast<int*>(FindInRecord(static_cast<const LevelRecord&>(record), key));
}

std::string WriteGameDataJson(const GameDataFields& fields) {
  Json document = Json::object();
  // ordered_json keeps insertion order, so the table's order becomes the file's, with the level
  // list last.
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

bool ReadGameDataJson(std::string_view text, GameDataFields& fields, std::string& fault) {
  // Refused before parsing, so a hostile file never builds a deep tree.
  if (engine::NestsDeeperThan(text, kMaxDepth)) return Fail(fault, "nests deeper than a save can");
  // The final argument turns exceptions off: bad syntax comes back as a discarded value.
  const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) return Fail(fault, "is not JSON");
  if (!document.is_object()) return Fail(fault, "holds JSON that is not an object");

  GameDataFields read;
  for (const IntField& f : IntFields()) {
    // Looked up by name, so the order in the file does not matter, and unknown keys at this level
    // are ignored.
    const auto found = document.find(f.key);
    if (found == document.end()) return Fail(fault, "has no \"" + f.key + "\"");
    const std::optional<int> number = IntegerOf(*found);
    if (!number) return Fail(fault, "\"" + f.key + "\" is " + Shown(*found) + ", not a 32-bit integer");
    read.*f.field = *number;
  }
  if (read.openedLevel < 1) read.openedLevel = 1;

  const auto records = document.find(Configure::level_statistics);
  if (records == document.end()) return Fail(fault, "has no \"" + Configure::level_statistics + "\"");
  if (!records->is_array()) return Fail(fault, "\"" + Configure::level_statistics + "\" is not a list");
  read.levelStatistics.reserve(records->size());
  for (std::size_t i = 0; i < records->size(); ++i) {
    LevelRecord record;
    if (!ReadRecord((*records)[i], i, record, fault)) return false;
    read.levelStatistics.push_back(std::move(record));
  }
  fields = std::move(read);
  return true;
}
