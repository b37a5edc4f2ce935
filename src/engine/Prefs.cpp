/*
 * Holds int, float and text preferences in one map and carries them to and from a JSON file. The
 * constructor calls Load, which hands the file's text to LoadText; that decodes into a scratch map
 * and replaces the live values only on success. Setters and deletions change the map and set
 * dirty_, and Save writes only while dirty_ is set. What Load found on disk is remembered in two
 * flags, which decide whether Save may replace the file, must first move it aside, or must leave
 * it alone.
 */
#include "engine/Prefs.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/JsonDepth.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
// Keys are looked up, never kept in the file's order: a map reads any number of them in n log n.
using Json = nlohmann::json;

namespace {

constexpr int kFormatVersion = 1;

// JSON has no NaN or infinities; these names keep every float a float after a restart.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

Json EncodeFloat(float value) {
  if (std::isnan(value)) return kNaN;
  if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
  // A float widened to double prints with enough digits to come back as the same float.
  return static_cast<double>(value);
}

// The inverse of EncodeFloat. Whole numbers are accepted too, so a hand-written 3 reads as 3.0f,
// but a text other than the three names is refused.
std::optional<float> DecodeFloat(const Json& value) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text == kNaN) return NAN;
    if (text == kInfinity) return INFINITY;
    if (text == kMinusInfinity) return -INFINITY;
    return std::nullopt;
  }
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // Checked before the cast, because converting a double beyond float's range is undefined: 1e39
  // is refused here instead of reaching the cast.
  if (std::fabs(number) > FLT_MAX) return std::nullopt;
  return static_cast<float>(number);
}

// Accepts only JSON integers, so 1.0 is refused. The parser stores non-negative integers as
// unsigned and negative ones as signed, hence two range checks: 3000000000 fails the first,
// -3000000000 the second.
std::optional<int> DecodeInt(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < INT_MIN || number > INT_MAX) return std::nullopt;
    return static_cast<int>(number);
  }
  return std::nullopt;
}

// Returns an empty string on success, else the first fault worded to follow "the file". On a fault
// `values` may already hold some entries, so the caller must discard it.
template <class Map>
std::string Decode(std::string_view text, Map& values) {
  if (text.size() > Prefs::kMaxBytes)
    return "is " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(Prefs::kMaxBytes >> 20) +
           " MiB preferences may take";
  // Depth and key count are measured on the raw text, so a text over either limit is turned away
  // before the parser builds a document from it.
  const JsonSize size = MeasureJson(text);
  if (size.depth > kMaxJsonDepth) return TooDeepJsonText();
  if (size.keys > Prefs::kMaxKeys)
    return "holds " + std::to_string(size.keys) + " keys, more than the " + std::to_string(Prefs::kMaxKeys) +
           " preferences may";
  // With exceptions off, bad syntax gives a discarded value to test instead of a throw.
  const Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) return "is not valid JSON";
  if (!document.is_object()) return "does not hold a JSON object";
  const auto version = document.find("version");
  // DecodeInt gives an empty optional for a version that is not an int, and that also compares
  // unequal to kFormatVersion, so "1" in quotes is refused like 2 is.
  if (version == document.end() || DecodeInt(*version) != kFormatVersion) return "has no known format version";

  // Reads one typed section into `values`. A missing section counts as empty, but a single bad
  // value fails the whole text.
  const auto section = [&](const char* name, auto decode, const char* typeName) -> std::string {
    const auto found = document.find(name);
    if (found == document.end()) return {};
    if (!found->is_object()) return std::string("has a \"") + name + "\" member that is not an object";
    for (const auto& [key, value] : found->items()) {
      auto decoded = decode(value);
      if (!decoded) return std::string("has ") + name + "." + key + " that is not " + typeName;
      // A key found in two sections keeps the value of the one read last: "a" in both ints and
      // floats ends up a float.
      values.insert_or_assign(key, *decoded);
    }
    return {};
  };
  std::string failure = section("ints", DecodeInt, "an int");
  if (failure.empty()) failure = section("floats", DecodeFloat, "a float");
  if (failure.empty()) {
    failure = section(
        "strings",
        [](const Json& value) -> std::optional<std::string> {
          if (!value.is_string()) return std::nullopt;
          return value.get<std::string>();
        },
        "a text");
  }
  return failure;
}

}  // namespace

Prefs::Prefs(std::string filePath, bool readOnly, SaveReport report)
    : filePath_(std::move(filePath)), readOnly_(readOnly), report_(std::move(report)) {
  Load();
}

// Leaves dirty_ unset, so a Save straight after loading writes nothing. Each early return for a
// failed read or an absent file leaves the map empty, which makes the getters answer with their
// defaults.
void Prefs::Load() {
  if (filePath_.empty()) return;
  std::string failure;
  ReadFault fault = ReadFault::NONE;
  const std::optional<std::string> text = ReadFile(filePath_, &failure, &fault);
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone is not taken for a
  // plain absent file and goes on to the warning below. A truly absent file is the normal first
  // start and is passed over silently.
  if (fault == ReadFault::MISSING && !fs::exists(fs::symlink_status(filePath_, ec))) return;
  if (fault == ReadFault::NO_PERMISSION) {
    // Someone else's file, or one with the wrong mode: not damage, and not ours to replace.
    LogWarning("cannot read the preferences " + filePath_ + ": " + failure +
               "; starting from defaults, and nothing will be saved over the file");
    unreadableFileInPlace_ = true;
    return;
  }
  if (text) {
    failure = LoadText(*text);
    if (failure.empty()) return;
    failure = "the file " + failure;
  }
  LogWarning("cannot read the preferences " + filePath_ + ": " + failure + "; starting from defaults");
  // Not ours to move while another game has the folder; nothing is saved over it either.
  damagedFileInPlace_ = readOnly_ || !MoveAside(filePath_);
}

std::string Prefs::LoadText(std::string_view text) {
  decltype(values_) loaded;
  std::string failure = Decode(text, loaded);
  if (failure.empty()) values_ = std::move(loaded);
  return failure;
}

// The stored type must match exactly: a key written by SetFloat gives the default here and is not
// converted.
int Prefs::GetInt(std::string_view key, int defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto found = values_.find(key);
  if (found != values_.end()) {
    if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
  }
  return std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Replaces the type along with the value, so SetFloat on a key that held an int leaves only the
// float. Setting an equal value still marks the map dirty.
void Prefs::Set(std::string_view key, Value value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  dirty_ = true;
}

void Prefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

// A false result leaves dirty_ set and the values in memory, so a later call tries again.
bool Prefs::Save() {
  if (!dirty_ || filePath_.empty()) return true;  // no path: kept in memory only
  if (unreadableFileInPlace_ || readOnly_) return false;  // said once, when it was found
  if (damagedFileInPlace_) {
    std::error_code ec;
    // The move that failed in Load is tried once more. If something has removed the file since,
    // there is nothing left to preserve and the save goes ahead.
    if (fs::exists(fs::symlink_status(filePath_, ec)) && !MoveAside(filePath_)) {
      LogError("cannot save the preferences over the damaged file " + filePath_);
      return false;
    }
    damagedFileInPlace_ = false;
  }
  const fs::path folder = fs::path(filePath_).parent_path();
  // A bare file name has an empty parent path and needs no folder made.
  if (!folder.empty() && !MakeDirs(folder.string())) return false;
  const std::string text = ToText();
  std::string failure;
  // The reason is asked for only when there is a report_ to receive it. report_ is called after a
  // successful write as well, with an empty text.
  const bool written = WriteFileAtomic(filePath_, text, report_ ? &failure : nullptr);
  if (report_) report_(failure);
  if (!written) return false;
  dirty_ = false;
  return true;
}

// The section a key is written to records its type, so an int 1 and a float 1 come back as what
// they were. Empty sections are written too, and the version is what Decode insists on.
std::string Prefs::ToText() const {
  Json ints = Json::object();
  Json floats = Json::object();
  Json strings = Json::object();
  for (const auto& [key, value] : values_) {
    if (const int* number = std::get_if<int>(&value)) {
      ints[key] = *number;
    } else if (const float* real = std::get_if<float>(&value)) {
      floats[key] = EncodeFloat(*real);
    } else {
      strings[key] = std::get<std::string>(value);
    }
  }
  Json document = Json::object();
  document["version"] = kFormatVersion;
  document["ints"] = std::move(ints);
  document["floats"] = std::move(floats);
  document["strings"] = std::move(strings);
  // Replace, not throw, on text that is not UTF-8: a bad string must not lose the other values.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace engine
