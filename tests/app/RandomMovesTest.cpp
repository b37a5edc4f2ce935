#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PlayScreen.h"
#include "app/RandomMovesCommand.h"
#include "app/Replay.h"
#include "board/Board.h"
#include "content/Item.h"
#include "content/LevelLoader.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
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

// A board of random shape, holes and pass-through cells included, strewn with specials and
// obstacles; new every time the soak starts a level.
class BoardMaker {
 public:
  explicit BoardMaker(std::uint64_t seed) : random_(seed) {}

  void operator()(LevelLoader& level) {
    level.Clear();
    level.level = 1000;
    level.row = Between(5, 9);
    level.column = Between(5, 9);
    level.moves = Between(15, 30);
    const int cells = level.row * level.column;
    for (int k = 0; k < cells; ++k) {
      const bool bottom = k / level.column == level.row - 1;
      const int floor = random_.Range(0, 100);
      const TILE_TYPE tile = floor < 8                ? TILE_TYPE::NONE
                             : floor < 12 && !bottom ? TILE_TYPE::PASS_THROUGH
                                                      : TILE_TYPE::LIGHT_TILE;
      level.tileLayerData.push_back(tile);
      const bool stores = tile == TILE_TYPE::LIGHT_TILE;
      level.itemLayerData.push_back(stores ? Piece() : ITEM_TYPE::NONE);
      level.waffleLayerData.push_back(stores && random_.Range(0, 10) == 0 ? static_cast<WAFFLE_TYPE>(Between(1, 3))
                                                                           : WAFFLE_TYPE::NONE);
      const bool caged = stores && random_.Range(0, 12) == 0 && level.itemLayerData.back() != ITEM_TYPE::NONE;
      level.cageLayerData.push_back(caged ? CAGE_TYPE::CAGE_1 : CAGE_TYPE::NONE);
    }
    // Four to six colours, so collectibles share their numbers with colours in play.
    const int colors = Between(4, 6);
    for (int color = 1; color <= colors; ++color) {
      level.usingCookies.push_back(Item::CookieOfColor(color));
      level.usingColors.push_back(color);
      level.cookieWeight.push_back(Between(1, 3));
    }
    // Targets the level never reaches, so it ends by running out of moves; they make the
    // refill feed in collectibles and marshmallow.
    level.target1Type = TARGET_TYPE::SCORE;
    level.target1Amount = 1;
    level.target2Type = TARGET_TYPE::COLLECTIBLE;
    level.target2Amount = 50;
    level.target2Color = Between(1, colors);
    level.target3Type = TARGET_TYPE::MARSHMALLOW;
    level.target3Amount = 50;
    level.collectibleMaxOnBoard = Between(1, 4);
    level.score1Star = 100;
    level.score2Star = 200;
    level.score3Star = 300;
    // Gingerbread to climb and to be made, from columns of their own (now and then none).
    level.target4Type = TARGET_TYPE::GINGERBREAD;
    level.target4Amount = 50;
    level.maxGingerbread = Between(1, 3);
    for (int column = 0; column < level.column; ++column)
      if (random_.Range(0, 3) == 0) level.gingerbreadMarkers.push_back(column);
    for (int color = 1; color <= colors; ++color) {
      level.usingGingerbreads.push_back(Item::GingerbreadOfColor(color));
      level.gingerbreadWeight.push_back(1);
    }
  }

 private:
  int Between(int low, int high) { return random_.Range(low, high + 1); }

  // Out of a hundred cells, about: the rest random cookies.
  ITEM_TYPE Piece() {
    enum Kind { RAINBOW, COLUMN, ROW, BOMB, X, COLLECTIBLE, MARSHMALLOW, CHOCOLATE, ROCK_CANDY, GINGERBREAD, EMPTY };
    static constexpr int kShare[] = {5, 3, 2, 2, 2, 6, 3, 3, 2, 2, 2};
    int roll = random_.Range(0, 100);
    int kind = 0;
    while (kind <= EMPTY && roll >= kShare[kind]) roll -= kShare[kind++];
    const ITEM_TYPE cookie = Item::CookieOfColor(Between(1, 4));
    switch (kind) {
      case RAINBOW: return ITEM_TYPE::COOKIE_RAINBOW;
      case COLUMN: return Item::GetColumnBreaker(cookie);
      case ROW: return Item::GetRowBreaker(cookie);
      case BOMB: return Item::GetBombBreaker(cookie);
      case X: return Item::GetXBreaker(cookie);
      case COLLECTIBLE: return Board::ColorToCollectible(Between(1, 4));
      case MARSHMALLOW: return ITEM_TYPE::MARSHMALLOW;
      case CHOCOLATE: return static_cast<ITEM_TYPE>(ToInt(ITEM_TYPE::CHOCOLATE_1_LAYER) + random_.Range(0, 3));
      case ROCK_CANDY: return ITEM_TYPE::ROCK_CANDY_RANDOM;
      case GINGERBREAD: return ITEM_TYPE::GINGERBREAD_RANDOM;
      case EMPTY: return ITEM_TYPE::NONE;
      default: return ITEM_TYPE::COOKIE_RAMDOM;
    }
  }

  engine::Random random_;
};

// A rainbow caught among collectibles or cages once left a piece short of its cell about once in
// five hundred moves of these boards, so a few thousand moves find such faults.
TEST(RandomMoves, RandomBoardsWithSpecialsAndObstaclesKeepEveryCheckAfterEveryMove) {
  constexpr int kMoves = 1500;
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    BoardMaker maker(seed);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int exitCode = RunRandomMoves(std::ref(maker), seed, kMoves);
    const std::string summary = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 0) << "seed " << seed << ": " << errors;
    EXPECT_NE(summary.find(": " + std::to_string(kMoves) + " moves"), std::string::npos) << summary;
  }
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
  // The failed game's replay goes to the working folder, so the soak runs in a folder of its own.
  const fs::path work = testing_support::MakeTempFolder("crumbleway-soak-work");
  const fs::path before = fs::current_path();
  fs::current_path(work);
  testing::internal::CaptureStderr();
  const std::string summary = GameSummary(998, 1, 10, exitCode, assets.string());
  const std::string errors = testing::internal::GetCapturedStderr();
  fs::current_path(before);
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(summary, "");
  EXPECT_NE(errors.find("level 998, no move can be made"), std::string::npos) << errors;
  // ...and the replay of the failed game is one command away, and plays back the same.
  EXPECT_NE(errors.find("crumbleway --replay soak-level-998-seed-1.replay"), std::string::npos) << errors;
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunReplayHeadless((work / "soak-level-998-seed-1.replay").string()), 0);
  testing::internal::GetCapturedStdout();
  std::error_code ignored;
  fs::remove_all(assets, ignored);
  fs::remove_all(work, ignored);
}

TEST(RandomMoves, ATuningFileThatCannotBeUsedRefusesTheStartWithOneCodeInEveryMode) {
  namespace fs = std::filesystem;
  const fs::path assets = testing_support::MakeTempFolder("crumbleway-bad-tuning");
  for (const char* folder : {"audio", "levels", "sprites"})
    fs::create_directory_symlink(fs::path(CRUMBLEWAY_ASSET_DIR) / folder, assets / folder);
  fs::create_directories(assets / "config");
  std::ofstream(assets / "config" / "game.json") << "{\"animation\": ";
  std::vector<std::string> logged;
  engine::SetLogSinkForTesting([&](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
  // The check every playing mode makes before it shows anything, and the soak.
  EXPECT_EQ(CheckStart(1, assets.string()), kRefusedStart);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("game.json: cannot be read: the file is not valid JSON"), std::string::npos) << logged[0];
  logged.clear();
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunRandomMoves(1, 1, 3, {}, assets.string()), kRefusedStart);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(logged.size(), 1u) << (logged.empty() ? std::string() : logged.back());
  engine::SetLogSinkForTesting({});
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
  if (!logged.empty()) {
    EXPECT_EQ(logged[0].find("cannot keep progress in " + dataDir), 0u) << logged[0];
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
