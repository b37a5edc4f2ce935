#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RandomMovesCommand.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

namespace {

// The summary line without its last field, the wall time.
std::string GameSummary(int level, std::uint64_t seed, int moves, int& exitCode, const std::string& assets = "") {
  testing::internal::CaptureStdout();
  exitCode = RunRandomMoves(level, seed, moves, {}, assets);
  std::string line = testing::internal::GetCapturedStdout();
  return line.substr(0, line.rfind(", wall time"));
}

TEST(RandomMoves, PlaysTheDebugLevelWithEveryCheckHoldingAndRepeatsItselfForASeed) {
  int first = -1, second = -1;
  const std::string once = GameSummary(999, 1, 400, first);
  const std::string again = GameSummary(999, 1, 400, second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(once, again);
  EXPECT_NE(once.find("level 999, seed 1: 400 moves"), std::string::npos) << once;
}

TEST(RandomMoves, ALevelThatCannotBeOpenedIsReported) {
  int exitCode = -1;
  testing::internal::CaptureStderr();
  const std::string summary = GameSummary(4321, 1, 10, exitCode);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(exitCode, 2);
  EXPECT_EQ(summary, "");
  EXPECT_NE(errors.find("level 4321"), std::string::npos) << errors;
}

// Every piece caged: the board never offers a swap and nothing can be reshuffled, so starting
// the level again cannot help; the soak must stop and say so instead of starting it forever.
TEST(RandomMoves, ALevelThatNeverOffersAMoveStopsTheSoak) {
  namespace fs = std::filesystem;
  const fs::path assets = testing_support::MakeTempFolder("crumbleway-soak");
  fs::create_directories(assets / "levels");
  fs::copy(fs::path(CRUMBLEWAY_ASSET_DIR) / "config", assets / "config");
  nlohmann::json level = nlohmann::json::parse(*engine::ReadFile(std::string(CRUMBLEWAY_ASSET_DIR) + "/levels/999.json"));
  for (nlohmann::json& layer : level["layers"]) {
    if (layer["name"] == "item_layer") std::fill(layer["data"].begin(), layer["data"].end(), 9);   // random cookie
    if (layer["name"] == "cage_layer") std::fill(layer["data"].begin(), layer["data"].end(), 8);   // cage
  }
  std::ofstream(assets / "levels" / "998.json") << level.dump();

  int exitCode = -1;
  testing::internal::CaptureStderr();
  const std::string summary = GameSummary(998, 1, 10, exitCode, assets.string());
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(summary, "");
  EXPECT_NE(errors.find("level 998, no move can be made"), std::string::npos) << errors;
  std::error_code ignored;
  fs::remove_all(assets, ignored);
}

TEST(RandomMoves, ADataFolderThatCannotBeUsedIsNamedOnceAndTheSoakGoesOn) {
  const std::filesystem::path folder = testing_support::MakeTempFolder("crumbleway-soak");
  { std::ofstream(folder / "file") << "x"; }
  const std::string dataDir = (folder / "file" / "sub").string();
  std::vector<std::string> logged;
  engine::SetLogSinkForTesting([&](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
  testing::internal::CaptureStdout();
  const int exitCode = RunRandomMoves(999, 1, 20, dataDir);
  const std::string summary = testing::internal::GetCapturedStdout();
  engine::SetLogSinkForTesting({});
  EXPECT_EQ(exitCode, 0);
  EXPECT_NE(summary.find(": 20 moves"), std::string::npos) << summary;
  EXPECT_EQ(logged.size(), 1u) << (logged.empty() ? std::string() : logged.back());
  if (!logged.empty()) EXPECT_EQ(logged[0].find("cannot keep progress in " + dataDir), 0u) << logged[0];
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
