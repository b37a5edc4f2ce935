// How fast the board resolves moves headless, with the clock jumping from event to event.
#include <benchmark/benchmark.h>

#include <memory>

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
#include "engine/backend/headless/HeadlessBackend.h"
#include "match/LegalMoves.h"

namespace {

constexpr int kSide = 9;

// A 9 x 9 board of the six colours with no run ready, built by the play screen.
class BenchGame {
 public:
  explicit BenchGame(std::uint64_t seed)
      : engine_(backend_, engine::EngineOptions{seed, ""}), player_(engine_, backend_), random_(seed) {
    RegisterPlayScreen();
    EnsureAppObjects();
    Rebuild();
  }

  void Rebuild() {
    LevelLoader& level = *LevelLoader::instance;
    level.Clear();
    level.level = 1000;
    level.row = kSide;
    level.column = kSide;
    level.moves = 1 << 30;
    std::vector<int> colors(kSide * kSide);
    for (int i = 0; i < kSide; ++i)
      for (int j = 0; j < kSide; ++j) {
        int c;
        do {
          c = random_.Range(1, 7);
        } while ((j >= 2 && colors[i * kSide + j - 1] == c && colors[i * kSide + j - 2] == c) ||
                 (i >= 2 && colors[(i - 1) * kSide + j] == c && colors[(i - 2) * kSide + j] == c));
        colors[i * kSide + j] = c;
        level.tileLayerData.push_back(TILE_TYPE::LIGHT_TILE);
        level.waffleLayerData.push_back(WAFFLE_TYPE::NONE);
        level.cageLayerData.push_back(CAGE_TYPE::NONE);
        level.itemLayerData.push_back(Item::CookieOfColor(c));
      }
    for (int c = 1; c <= 6; ++c) {
      level.usingCookies.push_back(Item::CookieOfColor(c));
      level.usingColors.push_back(c);
      level.cookieWeight.push_back(1);
    }
    level.target1Type = TARGET_TYPE::SCORE;  // never met: the level goes on
    level.target1Amount = 1;
    engine_.LoadScreen(kPlayScreen);
    engine_.Frame(1.0 / 64);
    player_.RunUntilSettled();
  }

  // One random legal move from the press until the board waits again; false when none exists.
  bool PlayRandomMove() {
    const std::vector<SwapMove> moves = LegalMoves(*Board::Instance);
    if (moves.empty()) return false;
    const SwapMove move = moves[random_.Range(0, static_cast<int>(moves.size()))];
    player_.Swipe(move.i, move.j, move.direction);
    return player_.RunUntilSettled();
  }

  engine::Engine& engine() { return engine_; }
  HeadlessPlayer& player() { return player_; }
  Board& board() { return *Board::Instance; }

 private:
  engine::HeadlessBackend backend_;
  engine::Engine engine_;
  HeadlessPlayer player_;
  engine::Random random_;
};

void BM_ResolveMove(benchmark::State& state) {
  BenchGame game(7);
  std::int64_t waves = 0;
  for (auto _ : state) {
    if (!game.PlayRandomMove()) {
      state.PauseTiming();
      game.Rebuild();
      state.ResumeTiming();
      continue;
    }
    waves += game.board().dropTime;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames/move"] = benchmark::Counter(static_cast<double>(game.engine().frameCount()) / state.iterations());
  state.counters["waves/move"] = benchmark::Counter(static_cast<double>(waves) / state.iterations());
}
BENCHMARK(BM_ResolveMove)->Unit(benchmark::kMicrosecond);

// The search a waiting board runs before it shows a hint: is there a move at all, then the hint
// patterns in their order (a rainbow's partner, two breakers, the colour patterns). Each round
// shuffles the colours afresh, as the game does, so the colour search is timed over many orders.
void BM_CheckHint(benchmark::State& state) {
  BenchGame game(19);
  Board& board = game.board();
  std::int64_t found = 0;
  for (auto _ : state) {
    if (!HasLegalMove(board)) continue;
    found += board.GetHintByRainbowItem() || board.GetHintByBreaker() || board.GetHintByColor();
  }
  if (found != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("a board with moves showed no hint");
  board.hintItems.clear();
}
BENCHMARK(BM_CheckHint)->Unit(benchmark::kMicrosecond);

void BM_GetMatches(benchmark::State& state) {
  BenchGame game(11);
  std::size_t runs = 0;
  for (auto _ : state) {
    auto found = game.board().GetMatches(FIND_DIRECTION::NONE, 3);
    runs += found.size();
    benchmark::DoNotOptimize(found);
  }
  benchmark::DoNotOptimize(runs);
}
BENCHMARK(BM_GetMatches);

// The refill pass over a full board: nothing falls, every cell is looked at.
void BM_Drop(benchmark::State& state) {
  BenchGame game(13);
  for (auto _ : state) game.board().Drop();
}
BENCHMARK(BM_Drop);

// The refill pass after three cells of one row were cleared: three columns fall and refill.
void BM_DropRefill(benchmark::State& state) {
  BenchGame game(17);
  Board& board = game.board();
  for (auto _ : state) {
    state.PauseTiming();
    for (int j = 3; j < 6; ++j) {
      Node* node = board.GetNode(4, j);
      engine::Destroy(node->item->gameObject());
      node->item = nullptr;
    }
    state.ResumeTiming();
    board.Drop();
    state.PauseTiming();
    game.player().RunUntilSettled();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DropRefill);

}  // namespace
