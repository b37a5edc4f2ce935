/*
 * Plays one game of a level without a display, from a seed, by sending swipes through a player
 * that drives the engine. The constructor builds backend, engine and player; Start comes next,
 * since it opens the level and settles its opening, and Play then makes one move at a time. Both
 * end in Settle, which runs the game until the board waits and refills the list of legal moves the
 * caller picks from. A failed check goes through Fail into Finish, and an ended or stuck game goes
 * straight to Finish, which fills in the outcome.
 */
#include "app/BotGame.h"

#include <algorithm>

#include "app/BoardChecks.h"
#include "app/HeadlessPlayer.h"
#include "app/MapScreen.h"
#include "app/PlayScreen.h"
#include "app/TitleScreen.h"
#include "board/Board.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "progress/GameData.h"

namespace {

// A board without moves starts its reshuffle at its next look, well within this.
constexpr double kReshuffleNotice = 5;
constexpr int kReshuffleTries = 3;

// Each step can be undone and unsigned overflow wraps, so two different inputs never mix to the
// same value.
[[nodiscard]] std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

// Mixing between the parts keeps their order: with a plain XOR, level 1 game 2 and level 2 game 1
// would share a seed.
std::uint64_t GameSeed(std::uint64_t seed, int level, int index) {
  return Mix(Mix(Mix(seed) ^ static_cast<std::uint64_t>(level)) ^ static_cast<std::uint64_t>(index));
}

bool StartRecordedGame(int level, int openedLevel) {
  RegisterScreens();
  if (openedLevel > 0 && EnsureAppObjects() && GameData::instance && GameData::instance->GetOpendedLevel() != openedLevel)
    GameData::instance->SaveOpendedLevel(openedLevel);
  if (level > 0) return OpenLevel(level);
  engine::Engine::Get().LoadScreen(kTitleScreen);
  return true;
}

BotGame::BotGame(int level, std::uint64_t seed, engine::FrameTap* tap, const std::string& assetFolder)
    : backend_(std::make_unique<engine::HeadlessBackend>()) {
  outcome_.level = level;
  outcome_.seed = seed;
  engine::EngineOptions options{seed, ""};
  if (!assetFolder.empty()) options.assetFolder = assetFolder;
  engine_ = std::make_unique<engine::Engine>(*backend_, options);
  engine_->SetFrameTap(tap);
  // Bot games play the board alone, as the soak does: no ads are asked for.
  engine_->SetNetworkReachable(false);
  player_ = std::make_unique<HeadlessPlayer>(*engine_, *backend_);
  // Board's counters run on from game to game, so Finish reports the difference from these
  // starting values.
  reshufflesBefore_ = Board::reshufflesStarted;
  boundHitsBefore_ = Board::startRepairBoundHits + Board::reshuffleBoundHits;
}

BotGame::~BotGame() {
  player_.reset();
  engine_.reset();  // before the backend it draws through
}

bool BotGame::Start() {
  if (makeLevel_) {
    RegisterScreens();
    if (!EnsureAppObjects()) {
      Fail("the tuning file cannot be used");
      return false;
    }
    if (GameData::instance) GameData::instance->SaveOpendedLevel(LevelLoader::instance->level + 1);
    makeLevel_(*LevelLoader::instance);
    engine_->LoadScreen(kPlayScreen);
  } else if (!StartRecordedGame(outcome_.level, outcome_.level + 1)) {
    Fail("the level cannot be opened");
    return false;
  }
  player_->Step();
  if (!Board::Instance) {
    Fail("the level did not open");
    return false;
  }
  Settle([] { return std::string("the opening"); }, kMoveBudget);
  // A board left stuck by its opening is no fault, so true can come with a game already over.
  return outcome_.fault.empty();
}

const Board& BotGame::board() const { return *Board::Instance; }

void BotGame::Reseed(std::uint64_t seed) { engine_->random().Seed(seed); }

void BotGame::Play(const SwapMove& move) {
  if (over_) return;
  const Board& before = *Board::Instance;
  const int movesBefore = before.moveLeft;
  player_->Swipe(move.i, move.j, move.direction);
  ++outcome_.movesMade;
  // Words for a failure only: the bot makes thousands of moves a second.
  const int made = outcome_.movesMade;
  const auto name = [made, move] {
    return "move " + std::to_string(made) + " (cell " + std::to_string(move.i) + ", " + std::to_string(move.j) + ")";
  };
  Settle(name, moveBudget);
  if (over_) {
    // With 12 moves left before the winning swipe this gives 11, the swipe itself being spent.
    if (outcome_.won) outcome_.movesLeftAtWin = movesBefore - 1;  // the bonus play has spent them since
    return;
  }
  const Board& after = *Board::Instance;
  if (after.moveLeft != movesBefore - 1) return Fail(name() + " was not taken as a move");
  if (const std::string broken = BrokenInvariant(after); !broken.empty()) Fail("after " + name() + ": " + broken);
}

template <class What>
void BotGame::Settle(const What& what, double budget) {
  // Cleared first, so that a failure below leaves no moves of the previous board behind.
  moves_.clear();
  Board& board = *Board::Instance;
  // The end of the level is the end of the game, whatever its popups go on doing.
  const auto settled = [&] {
    return IsBoardSettled(board, *engine_) ||
           (board.state == GAME_STATE::OPENING_POPUP && board.moveLeft == 0 && board.IsQuiet());
  };
  if (!player_->RunUntil(settled, budget))
    return Fail(what() + " did not settle within " + std::to_string(static_cast<int>(budget)) + " s of game time");
  // The board reshuffles itself when it offers no move; the game goes on once it has.
  for (int tries = 0; board.IsIdle() && board.moveLeft >= 1; ++tries) {
    LegalMoves(board, moves_);
    if (!moves_.empty() || tries == kReshuffleTries) break;
    // The result is not needed: if the board is still idle when the wait runs out, the next round
    // looks again, up to three waits and four looks.
    player_->RunUntil([&board] { return !board.IsIdle(); }, kReshuffleNotice);
    if (!player_->RunUntil(settled, budget)) return Fail("the reshuffle after " + what() + " did not settle");
  }
  if (!moves_.empty()) return;
  if (board.IsIdle() && board.moveLeft >= 1) {
    // Stuck ends the game without a fault; the win test in Finish still runs.
    outcome_.stuck = true;
  } else if (board.moveLeft >= 1 && board.state == GAME_STATE::WAITING_USER_SWAP) {
    return Fail(what() + " left the board busy");
  }
  Finish();
}

void BotGame::Fail(const std::string& why) {
  // Set before Finish, which counts no game with a fault as won.
  outcome_.fault = why;
  Finish();
}

void BotGame::Finish() {
  over_ = true;
  moves_.clear();
  if (const Board* board = Board::Instance) {
    outcome_.score = board->score;
    outcome_.won = outcome_.fault.empty() && board->IsLevelCompleted();
    outcome_.stars = outcome_.won ? board->star : 0;
    if (const LevelLoader* level = LevelLoader::instance) {
      const int amounts[4] = {level->target1Amount, level->target2Amount, level->target3Amount, level->target4Amount};
      const int left[4] = {board->target1Left, board->target2Left, board->target3Left, board->target4Left};
      int total = 0, met = 0;
      for (int t = 0; t < 4; ++t) {
        if (amounts[t] <= 0) continue;
        total += amounts[t];
        // The clamp keeps an overfilled target from making up for another: amounts 20 and 10 with
        // 5 and -2 left give 15 + 10 of 30, about 0.83.
        met += std::clamp(amounts[t] - left[t], 0, amounts[t]);
      }
      outcome_.progress = total > 0 ? static_cast<double>(met) / total : (outcome_.won ? 1 : 0);
    }
  }
  outcome_.reshuffles = Board::reshufflesStarted - reshufflesBefore_;
  outcome_.repairBoundHits = Board::startRepairBoundHits + Board::reshuffleBoundHits - boundHitsBefore_;
}
