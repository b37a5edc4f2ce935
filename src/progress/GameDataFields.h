#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One played level: text keys to integers, in the order they were first written. A record read
// from a file keeps the file's order, so saving it again changes nothing.
using LevelRecord = std::vector<std::pair<std::string, int>>;

// The values of the player's lasting progress, in the order the data file holds them.
struct GameDataFields {
  int playerCoin = 0;
  int openedLevel = 1;
  int singleBreaker = 0;
  int rowBreaker = 0;
  int columnBreaker = 0;
  int rainbowBreaker = 0;
  int ovenBreaker = 0;
  int beginFiveMoves = 0;
  int beginRainbow = 0;
  int beginBombBreaker = 0;
  std::vector<LevelRecord> levelStatistics;

  friend bool operator==(const GameDataFields&, const GameDataFields&) = default;
};

// The value under `key`, if the record has it.
[[nodiscard]] const int* FindInRecord(const LevelRecord& record, const std::string& key);
[[nodiscard]] int* FindInRecord(LevelRecord& record, const std::string& key);

// The data file's JSON text: one object, keys in their fixed order, no whitespace, integers as
// plain digits.
[[nodiscard]] std::string WriteGameDataJson(const GameDataFields& fields);

// What a save can hold. A record per played level, each level once; the game opens no level
// above 9999 (nor the command line), and a save of them all is some 600 KB.
inline constexpr int kMaxSavedLevel = 9999;
inline constexpr std::size_t kMaxSaveTextBytes = std::size_t{1} << 20;
inline constexpr int kMostStars = 3;

// Reads every value or none. Each value may be a JSON integer or a text of decimal digits ("12");
// anything else (1.5, true, a number beyond 32 bits, a missing key, a record without its three
// keys) is a fault that names the key, and leaves `fields` unchanged. An opened level below 1
// reads as 1.
//
// A value that reads well but that the game never writes is damage of that value alone, not of
// the file: a negative balance or stock reads as 0, an opened level above `maxLevel` as
// `maxLevel`, and a level record with a level outside 1..9999, a negative score, stars outside
// 0..3 or a level already recorded is left out. Each such repair is described in `repairs`.
[[nodiscard]] bool ReadGameDataJson(std::string_view text, GameDataFields& fields, std::string& fault,
                                    std::vector<std::string>* repairs = nullptr, int maxLevel = kMaxSavedLevel);
