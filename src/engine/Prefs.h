#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The player's preferences: ints, floats and texts by key, kept in one JSON file that Save()
// replaces atomically. Changes live in memory until Save(). A file that cannot be read or
// parsed is reported once, moved aside and treated as absent; one this user may not read is
// reported once and left alone: nothing is saved over it. The file holds a handful of keys, so
// one far larger than any the game writes is refused as damage, at once.
class Prefs {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxKeys = 4096;

  // What became of a save: the reason it failed, or empty when it worked.
  using SaveReport = std::function<void(const std::string& failure)>;
  // `readOnly` reads the file and never writes or moves it (another game owns the folder).
  // Saves report to `report` when one is given, else a failure is logged.
  explicit Prefs(std::string filePath, bool readOnly = false, SaveReport report = {});

  // A key holding another type reads as the default.
  [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  [[nodiscard]] bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file if anything changed; false (and logged) if it could not.
  bool Save();

  [[nodiscard]] const std::string& FilePath() const { return filePath_; }

  // The file's text, without the file. LoadText replaces every value, or on a fault (returned,
  // worded to follow the file's name) changes nothing.
  [[nodiscard]] std::string LoadText(std::string_view text);
  [[nodiscard]] std::string ToText() const;

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  void Set(std::string_view key, Value value);

  std::string filePath_;
  bool readOnly_ = false;
  SaveReport report_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  // A damaged file that could not be moved aside must not be overwritten by Save.
  bool damagedFileInPlace_ = false;
  bool unreadableFileInPlace_ = false;
};

}  // namespace engine
