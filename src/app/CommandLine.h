#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player or a tool asked for on the command line.
struct CommandLine {
  std::optional<int> level;
  bool map = false;  // start on the level map instead of the title
  bool watch = false;  // reload the level and the tuning file when they change on disk
  std::uint64_t seed = 0;
  bool seedGiven = false;  // without it the game draws a new seed from the clock each launch
  bool headless = false;
  std::optional<int> randomMoves;
  std::optional<std::string> screenshot;
  double after = 2;
  int width = 540;
  int height = 960;
  std::optional<std::string> dataDir;
  std::vector<std::string> checkLevel;
  bool checkLevelGiven = false;
  bool json = false;  // --check-level prints the full summary of each level
  std::optional<std::string> contactSheet;
  std::optional<std::string> writeTiles;
  bool offline = false;  // play as if the device had no network: no ads are asked for
  std::vector<int> bot;  // levels the bot plays
  bool botGiven = false;
  std::string policy = "random";
  int games = 100;
  int jobs = 0;  // 0: one per core
  int rollouts = 4;
  std::optional<std::string> report;
  std::optional<std::string> record;
  std::optional<std::string> replay;
  bool help = false;
  bool verbose = false;  // informational lines on stderr too
};

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // empty when the arguments made sense
};

[[nodiscard]] ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
[[nodiscard]] const char* Usage();
