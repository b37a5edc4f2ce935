// What the bot costs on top of the board: a whole game of a 9 x 9 level of 25 moves with each
// policy, and the part of it that is only the fresh engine and the level's opening.
#include <benchmark/benchmark.h>

#include "app/BotCommand.h"
#include "app/BotGame.h"
#include "app/BotPolicy.h"
#include "content/Item.h"
#include "content/LevelLoader.h"
#include "engine/Random.h"

namespace {

constexpr int kSide = 9;

// Random cookies of six colours on light cells, 25 moves, 40 blue cookies to collect.
void MakeLevel(LevelLoader& level) {
  level.Clear();
  level.level = 1000;
  level.row = kSide;
  level.column = kSide;
  level.moves = 25;
  for (int k = 0; k < kSide * kSide; ++k) {
    level.tileLayerData.push_back(TILE_TYPE::LIGHT_TILE);
    level.waffleLayerData.push_back(WAFFLE_TYPE::NONE);
    level.cageLayerData.push_back(CAGE_TYPE::NONE);
    level.itemLayerData.push_back(ITEM_TYPE::COOKIE_RAMDOM);
  }
  for (int c = 1; c <= 6; ++c) {
    level.usingCookies.push_back(Item::CookieOfColor(c));
    level.usingColors.push_back(c);
    level.cookieWeight.push_back(1);
  }
  level.target1Type = TARGET_TYPE::COOKIE;
  level.target1Amount = 40;
  level.target1Color = 1;
  level.score1Star = 1000;
  level.score2Star = 2000;
  level.score3Star = 3000;
}

void BM_BotGame(benchmark::State& state) {
  const auto policy = static_cast<BotPolicy>(state.range(0));
  std::uint64_t seed = 1;
  long long moves = 0;
  for (auto _ : state) {
    BotGame game(1000, seed++);
    game.MakeLevelWith(MakeLevel);
    game.Start();
    engine::Random picker(seed);
    while (!game.Over()) {
      game.Play(policy == BotPolicy::GREEDY ? PickGreedyMove(game.board(), game.Moves(), picker)
                                            : PickRandomMove(game.Moves(), picker));
      ++moves;
    }
  }
  state.SetLabel(NameOf(policy));
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotGame)->Arg(static_cast<int>(BotPolicy::RANDOM))->Arg(static_cast<int>(BotPolicy::GREEDY))->Unit(benchmark::kMicrosecond);
// The random game on 1 to 15 threads at once, an engine each, as `--bot --jobs` plays: games/s
// is the sum over the threads against the wall clock.
BENCHMARK(BM_BotGame)
    ->Name("BM_BotGameThreads")
    ->Arg(static_cast<int>(BotPolicy::RANDOM))
    ->Threads(1)->Threads(2)->Threads(4)->Threads(8)->Threads(15)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The fresh engine, the level's load and its opening, and the teardown: the price of a reset.
void BM_BotGameReset(benchmark::State& state) {
  std::uint64_t seed = 1;
  for (auto _ : state) {
    BotGame game(1000, seed++);
    game.MakeLevelWith(MakeLevel);
    game.Start();
    benchmark::DoNotOptimize(game.Moves().size());
  }
  state.counters["resets/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotGameReset)->Unit(benchmark::kMicrosecond);

// A game as `--bot` plays it: the shipped level read from its file, the picks drawn as the
// command draws them. Levels 4 and 6 are 9 x 9 with 24 and 26 moves.
void BM_BotLevelGame(benchmark::State& state) {
  BotOptions options;
  options.policy = BotPolicy::RANDOM;
  options.seed = 7;
  const int level = static_cast<int>(state.range(0));
  int index = 0;
  long long moves = 0;
  for (auto _ : state) {
    const PlayedGame played = PlayBotGame(level, index++, options);
    if (!played.outcome.fault.empty()) state.SkipWithError(played.outcome.fault.c_str());
    moves += played.outcome.movesMade;
  }
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotLevelGame)->Arg(4)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
