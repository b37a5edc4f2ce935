// Engines on different threads of one process share nothing: each plays its own game exactly as
// it would alone.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessPlayer.h"
#include "app/PlayScreen.h"
#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "match/LegalMoves.h"
#include "progress/GameData.h"

namespace {

// What a game leaves behind, enough to tell two runs apart.
struct Outcome {
  int moves = 0;
  // Counts the first opening as well as each restart.
  int attempts = 0;
  // Summed over all attempts, not just the last one.
  long long score = 0;
  double gameTime = 0;
  std::string pieces;
  bool recordsAreItsOwn = true;  // every record this thread sees lives in this thread's engine
  std::string fault;
  // Compares every field, game time included, with no tolerance for the doubles.
  bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Outcome.
void PrintTo(const Outcome& o, std::ostream* os) {
  *os << o.moves << " moves, " << o.attempts << " attempts, score " << o.score << ", " << o.gameTime << " s, "
      << (o.recordsAreItsOwn ? "own records" : "foreign records") << (o.fault.empty() ? "" : ", " + o.fault) << "\n"
      << o.pieces;
}

// A null record counts as not found. The match is by address of the owning game object, so an
// equal record in another engine does not pass.
[[nodiscard]] bool InSurvivors(engine::Engine& engine, const engine::Component* record) {
  if (!record) return false;
  for (const auto& root : engine.survivors().roots())
    if (root.get() == record->gameObject()) return true;
  return false;
}

// The debug level played with random legal moves, started again whenever it ends, on an engine
// of this thread. `start` holds every thread back until all are ready, so they really overlap.
Outcome Play(std::uint64_t seed, int moves, const std::atomic<bool>& start) {
  // Locals are destroyed in reverse order: the player goes first, then the engine, and last the
  // backend both were given.
  engine::HeadlessBackend backend;
  engine::Engine engine(backend, engine::EngineOptions{seed, ""});
  HeadlessPlayer player(engine, backend);
  // Moves are picked from a generator apart from the engine, seeded from the same number, so a
  // seed fixes the whole run.
  engine::Random picker(seed * 7919);
  Outcome outcome;
  RegisterPlayScreen();
  while (!start.load()) std::this_thread::yield();

  // An attempt is counted once the level has opened and stepped, even if the board then fails to
  // settle.
  const auto open = [&] {
    if (!OpenLevel(999)) return false;
    player.Step();
    ++outcome.attempts;
    return Board::Instance && player.RunUntilSettled();
  };
  if (!open()) outcome.fault = "the level did not open";
  while (outcome.fault.empty() && outcome.moves < moves) {
    Board& board = *Board::Instance;
    // An empty list stands for a busy board, no moves left or no legal swap; all three start the
    // level again.
    const std::vector<SwapMove> legal =
        board.IsIdle() && board.moveLeft >= 1 ? LegalMoves(board) : std::vector<SwapMove>{};
    if (legal.empty()) {
      // Bank the score before reopening; the last board's score is added after the loop.
      outcome.score += board.score;
      if (!open()) outcome.fault = "the level did not open again";
      continue;
    }
    // The upper bound is exclusive: five legal moves give an index from 0 to 4.
    const SwapMove move = legal[picker.Range(0, static_cast<int>(legal.size()))];
    player.Swipe(move.i, move.j, move.direction);
    if (!player.RunUntilSettled()) outcome.fault = "a move did not settle";
    ++outcome.moves;
    // Once false this stays false, so a single foreign record after any move shows in the final
    // outcome.
    outcome.recordsAreItsOwn = outcome.recordsAreItsOwn && InSurvivors(engine, Configure::instance) &&
                               InSurvivors(engine, LevelLoader::instance) && InSurvivors(engine, GameData::instance);
  }
  if (Board::Instance) {
    outcome.score += Board::Instance->score;
    for (const Node* node : Board::Instance->nodes)
      outcome.pieces += node && node->item ? std::to_string(static_cast<int>(node->item->type)) + " " : ". ";
  }
  outcome.gameTime = engine.time();
  return outcome;
}

}  // namespace

TEST(ParallelEngines, TwoEnginesOnTwoThreadsEachPlayTheirOwnGame) {
  constexpr int kMoves = 150;
  const std::vector<std::uint64_t> seeds = {1, 2};
  // Already true, so the solo runs never wait.
  const std::atomic<bool> go{true};
  std::vector<Outcome> alone;
  for (std::uint64_t seed : seeds) alone.push_back(Play(seed, kMoves, go));
  ASSERT_NE(alone[0], alone[1]) << "the seeds must give different games, or mixing them up would go unseen";
  EXPECT_FALSE(engine::Engine::Exists()) << "each engine is gone with its game";

  std::atomic<bool> start{false};
  // Sized up front: each thread writes only its own element, and nothing is read until both have
  // joined.
  std::vector<Outcome> together(seeds.size());
  std::vector<std::thread> threads;
  for (std::size_t k = 0; k < seeds.size(); ++k)
    threads.emplace_back([&, k] { together[k] = Play(seeds[k], kMoves, start); });
  // Must come before the joins, or the threads would spin forever and never finish.
  start = true;
  for (std::thread& thread : threads) thread.join();

  for (std::size_t k = 0; k < seeds.size(); ++k) {
    SCOPED_TRACE("seed " + std::to_string(seeds[k]));
    EXPECT_TRUE(together[k].fault.empty()) << together[k].fault;
    EXPECT_TRUE(together[k].recordsAreItsOwn);
    // Without a fault the loop in Play ends only at this count, as restarts are not counted as
    // moves.
    EXPECT_EQ(together[k].moves, kMoves);
    EXPECT_EQ(together[k], alone[k]);
  }
}
