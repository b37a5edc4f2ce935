#include "app/RandomMovesCommand.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/BoardChecks.h"
#include "app/MapScreen.h"
#include "app/HeadlessPlayer.h"
#include "app/PlayScreen.h"
#include "app/Replay.h"
#include "board/Board.h"
#include "content/EnumNames.h"
#include "content/LevelLoader.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "match/LegalMoves.h"
#include "screens/Help.h"
#include "screens/ProgressNotice.h"

namespace {

constexpr double kMoveBudget = 120;  // seconds of game time a move may take to settle
// Fresh starts in a row that offer no move before the level is given up on: a level whose board
// never offers a swap would otherwise be started again forever.
constexpr int kFruitlessStarts = 5;

[[nodiscard]] const char* DirectionName(SWAP_DIRECTION direction) {
  switch (direction) {
    case SWAP_DIRECTION::TOP: return "up";
    case SWAP_DIRECTION::RIGHT: return "right";
    case SWAP_DIRECTION::BOTTOM: return "down";
    case SWAP_DIRECTION::LEFT: return "left";
    case SWAP_DIRECTION::NONE: break;
  }
  return "nowhere";
}

struct Tally {
  long long moves = 0;
  long long score = 0;  // of every attempt, the current one included
  long long waves = 0;
  int largestCascade = 0;
  int attempts = 0;
  int won = 0;  // attempts that ended with every target met
};

class Soak {
 public:
  Soak(int level, std::uint64_t seed, std::string dataFolder, const std::string& assetFolder,
       std::function<void(LevelLoader&)> makeBoard = {}, ReplayRecorder* recorder = nullptr)
      : recorder_(recorder),
        level_(level),
        seed_(seed),
        makeBoard_(std::move(makeBoard)),
        engine_(backend_, Options(seed, std::move(dataFolder), assetFolder)),
        player_(engine_, backend_),
        picker_(seed ^ 0x9E3779B97F4A7C15ull) {
    // A soak plays the board alone: no ads are asked for.
    engine_.SetNetworkReachable(false);
    engine_.SetFrameTap(recorder_);
    // As every recorded game starts, so that a replay opens the same way.
    RegisterScreens();
  }

  // The second run of a failed soak, for its replay, says nothing the first has not said.
  void Quiet() { quiet_ = true; }

  int Run(int moves) {
    const auto wallStart = std::chrono::steady_clock::now();
    if (!Open()) return kRefusedStart;
    while (tally_.moves < moves) {
      Board& board = *Board::Instance;
      const std::vector<SwapMove> legal =
          board.IsIdle() && board.moveLeft >= 1 ? LegalMoves(board) : std::vector<SwapMove>{};
      if (legal.empty()) {
        // The level has ended, or no exchange counts: start it again.
        fruitlessStarts_ = tally_.moves == movesAtLastStart_ ? fruitlessStarts_ + 1 : 0;
        if (fruitlessStarts_ >= kFruitlessStarts)
          return Fail("no move can be made: " + std::to_string(kFruitlessStarts) +
                      " fresh starts in a row offered no legal swap");
        tally_.score += board.score;
        if (board.state == GAME_STATE::OPENING_POPUP && board.IsLevelCompleted()) ++tally_.won;
        if (!Open()) return kRefusedStart;
        continue;
      }
      const SwapMove move = legal[picker_.Range(0, static_cast<int>(legal.size()))];
      const int movesBefore = board.moveLeft;
      player_.Swipe(move.i, move.j, move.direction);
      const std::string name = "move " + std::to_string(tally_.moves + 1) + " (cell " + std::to_string(move.i) + ", " +
                               std::to_string(move.j) + " " + DirectionName(move.direction) + ")";
      if (!player_.RunUntilSettled(kMoveBudget))
        return Fail(name + " did not settle within " + std::to_string(static_cast<int>(kMoveBudget)) +
                    " s of game time");
      Board& after = *Board::Instance;
      if (after.moveLeft != movesBefore - 1 && after.state == GAME_STATE::WAITING_USER_SWAP)
        return Fail(name + " was not taken as a move");
      if (after.moveLeft == 0 && after.IsIdle()) return Fail(name + " used the last move but the level did not end");
      ++tally_.moves;
      tally_.waves += after.dropTime;
      tally_.largestCascade = std::max(tally_.largestCascade, after.dropTime);
      if (const std::string broken = BrokenInvariant(after); !broken.empty()) return Fail("after " + name + ": " + broken);
    }
    tally_.score += Board::Instance->score;
    if (quiet_) return 0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf(
        "level %d, seed %llu: %lld moves, score %lld, %lld waves, largest cascade %d, %d attempts, %d won, final state %s, "
        "%.1f s of game time, wall time %.2f s\n",
        level_, static_cast<unsigned long long>(seed_), tally_.moves, tally_.score, tally_.waves, tally_.largestCascade, tally_.attempts, tally_.won,
        std::string(NameOf(Board::Instance->state)).c_str(), engine_.time(), wall);
    // Only when it happened, so the usual line stays as it was.
    if (Board::startRepairBoundHits > 0 || Board::reshuffleBoundHits > 0)
      std::printf("level %d, seed %llu: %d start repairs and %d reshuffles stopped at their bound\n", level_,
                  static_cast<unsigned long long>(seed_), Board::startRepairBoundHits, Board::reshuffleBoundHits);
    return 0;
  }

 private:
  static engine::EngineOptions Options(std::uint64_t seed, std::string dataFolder, const std::string& assetFolder) {
    engine::EngineOptions options{seed, std::move(dataFolder)};
    if (!assetFolder.empty()) options.assetFolder = assetFolder;
    return options;
  }

  bool Open() {
    if (recorder_ && tally_.attempts > 0) recorder_->NoteOpen(level_);
    if (!(makeBoard_ ? OpenMadeBoard() : OpenLevel(level_))) return false;  // the loader has said why
    movesAtLastStart_ = tally_.moves;
    player_.Step();
    // The soak plays as someone who knows the game: no tutorial, no gate.
    if (Help* help = Help::instance) {
      if (recorder_) recorder_->NoteDropTutorial();
      engine::DestroyImmediate(help->gameObject());
    }
    // Nor does a notice about the save stop it: said on stderr already, as a popup it would cover
    // the board.
    if (engine::GameObject* notice = engine_.Find(ProgressNotice::kObjectName)) engine::DestroyImmediate(notice);
    ++tally_.attempts;
    if (!Board::Instance || !player_.RunUntilSettled(kMoveBudget)) {
      std::fprintf(stderr, "crumbleway: level %d did not open within %d s of game time\n", level_,
                   static_cast<int>(kMoveBudget));
      return false;
    }
    return true;
  }

  bool OpenMadeBoard() {
    if (!EnsureAppObjects()) return false;
    makeBoard_(*LevelLoader::instance);
    level_ = LevelLoader::instance->level;
    if (level_ == 0) {
      std::fprintf(stderr, "crumbleway: a made board must name its level\n");
      return false;
    }
    engine_.LoadScreen(kPlayScreen);
    return true;
  }

  int Fail(const std::string& why) {
    if (quiet_) return 1;
    std::fprintf(stderr, "crumbleway: level %d, %s\n", level_, why.c_str());
    return 1;
  }

  ReplayRecorder* recorder_;
  bool quiet_ = false;
  int level_;
  std::uint64_t seed_;
  std::function<void(LevelLoader&)> makeBoard_;
  long long movesAtLastStart_ = 0;
  int fruitlessStarts_ = 0;
  engine::HeadlessBackend backend_;
  engine::Engine engine_;
  HeadlessPlayer player_;
  engine::Random picker_;  // its own stream, so choosing moves does not shift the game's draws
  Tally tally_;
};

}  // namespace

int RunRandomMoves(int level, std::uint64_t seed, int moves, const std::optional<std::string>& dataDir,
                   const std::string& assetFolder, const std::optional<std::string>& record) {
  std::string folder;
  if (dataDir && !dataDir->empty()) folder = engine::UsableDataFolder(engine::ResolveDataFolder(dataDir, nullptr));
  try {
    std::optional<ReplayRecorder> recorder;
    if (record) recorder.emplace(seed, level);
    int code = 0;
    {
      Soak soak(level, seed, folder, assetFolder, {}, recorder ? &*recorder : nullptr);
      code = soak.Run(moves);
    }
    if (code == 1 && !recorder) {
      // Recording every soak would slow every soak; the same seed plays the same game again.
      recorder.emplace(seed, level);
      Soak again(level, seed, "", assetFolder, {}, &*recorder);
      again.Quiet();
      again.Run(moves);
    }
    if (recorder && (record || code == 1)) {
      const std::string path =
          record ? *record : "soak-level-" + std::to_string(level) + "-seed-" + std::to_string(seed) + ".replay";
      if (!recorder->Write(path)) return 1;
      if (code == 1) std::fprintf(stderr, "crumbleway: the failed game's replay: %s\n", ReplayCommand(path).c_str());
    }
    return code;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "crumbleway: level %d: %s\n", level, error.what());
    return 1;
  }
}

int RunRandomMoves(const std::function<void(LevelLoader&)>& makeBoard, std::uint64_t seed, int moves) {
  try {
    Soak soak(0, seed, "", "", makeBoard);
    return soak.Run(moves);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "crumbleway: made boards: %s\n", error.what());
    return 1;
  }
}
