#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/LegalMoves.h"

class Board;
namespace engine {
class Engine;
class FrameTap;
class HeadlessBackend;
}  // namespace engine
class HeadlessPlayer;
class LevelLoader;

// How one game of a level went, as the bot's report reads it.
struct GameOutcome {
  int level = 0;
  int index = 0;            // the game's number among the level's games
  std::uint64_t seed = 0;   // the engine's seed for this game
  bool won = false;
  int movesMade = 0;
  int movesLeftAtWin = 0;   // before the bonus play spends them
  int stars = 0;            // of a won game
  long long score = 0;
  int reshuffles = 0;       // boards without a move that were reshuffled
  int repairBoundHits = 0;  // start repairs and reshuffles that stopped at their bound
  bool stuck = false;       // the board offered no move even after reshuffling
  double progress = 0;      // share of the targets' amounts met, 0 to 1
  std::string fault;        // a check that did not hold; empty when the game played out
};

// One level played from its start on a fresh engine of this thread, through the gestures a finger
// makes; the caller picks every move. Each game starts from nothing but its seed, so what earlier
// games on the thread did cannot change it. The level is played as by a player who has been past
// it: the first visit's tutorial, which allows only its taught swaps, is not what makes a level hard.
class BotGame {
 public:
  // `tap` (not owned) sees every frame, for a replay of the game. `assetFolder` empty: the game's own.
  BotGame(int level, std::uint64_t seed, engine::FrameTap* tap = nullptr, const std::string& assetFolder = "");
  ~BotGame();
  BotGame(const BotGame&) = delete;
  BotGame& operator=(const BotGame&) = delete;

  // The level is written into the loader by `make` instead of read from its file (benchmarks and
  // tests of made-up levels); call before Start.
  void MakeLevelWith(std::function<void(LevelLoader&)> make) { makeLevel_ = std::move(make); }
  // Opens the level and plays its opening; false (with the fault set) when it cannot.
  bool Start();
  // The level has ended, or a check failed, or the board has no move left to offer.
  [[nodiscard]] bool Over() const { return over_; }
  // The exchanges that count now; empty once the game is over.
  [[nodiscard]] const std::vector<SwapMove>& Moves() const { return moves_; }
  // Draws what falls from now on from another stream: a rollout must not know the real game's
  // future pieces, which the same seed would hand it.
  void Reseed(std::uint64_t seed);
  // Swipes `move` and runs until the board waits again or the level has ended; a move that takes
  // longer than `moveBudget` seconds of game time to settle is a fault.
  void Play(const SwapMove& move);
  static constexpr double kMoveBudget = 120;
  double moveBudget = kMoveBudget;
  [[nodiscard]] const Board& board() const;
  [[nodiscard]] const GameOutcome& outcome() const { return outcome_; }

 private:
  // `what` names the play in a failure's words; it is worked out only for a failure.
  template <class What>
  void Settle(const What& what, double budget);
  void Fail(const std::string& why);
  void Finish();

  GameOutcome outcome_;
  std::unique_ptr<engine::HeadlessBackend> backend_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<HeadlessPlayer> player_;
  std::vector<SwapMove> moves_;
  std::function<void(LevelLoader&)> makeLevel_;
  int reshufflesBefore_ = 0;
  int boundHitsBefore_ = 0;
  bool over_ = false;
};

// The engine seed of game `index` of `level` in a run seeded `seed`: the same game whatever else
// runs, and whichever thread plays it.
[[nodiscard]] std::uint64_t GameSeed(std::uint64_t seed, int level, int index);

// The start every recorded game shares, so a replay opens exactly as its recording did: the
// screens registered, the progress reaching `openedLevel` when it is above 0 (a tutorial shows
// only below it), then `level` opened (0: the title screen). False when the level cannot be
// opened (the loader has said why).
bool StartRecordedGame(int level, int openedLevel = 0);
