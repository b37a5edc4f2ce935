#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/BotGame.h"
#include "app/BotPolicy.h"

// Every game the bot plays is kept until its report is written, so a run has a ceiling.
inline constexpr long long kMostBotGames = 1000000;

struct BotOptions {
  std::vector<int> levels;
  BotPolicy policy = BotPolicy::RANDOM;
  int games = 100;  // per level
  std::uint64_t seed = 1;
  int jobs = 0;      // 0: one per core
  int rollouts = 4;  // per candidate move, for search
  std::optional<std::string> reportDir;
  std::optional<std::string> record;  // the replay of the one game asked for
  std::string assetFolder;             // empty: the game's own assets
  // Seconds of game time a move may take to settle (random and greedy games).
  double moveBudget = BotGame::kMoveBudget;
};

// A game's outcome and the moves it was played with, which with its seed are the whole game.
struct PlayedGame {
  GameOutcome outcome;
  std::vector<SwapMove> moves;
};

// Plays game `index` of `level` with the policy, on a fresh engine of this thread.
[[nodiscard]] PlayedGame PlayBotGame(int level, int index, const BotOptions& options);
// Every game of every level over `options.jobs` threads, in level then game order whatever the
// number of threads. `progress` is called on the calling thread with the games done so far.
[[nodiscard]] std::vector<PlayedGame> PlayBotGames(const BotOptions& options,
                                                   const std::function<void(int done, int total)>& progress = {});
// Plays `moves` again on the game's seed with a recorder, and writes the replay to `path`.
bool WriteBotReplay(int level, std::uint64_t seed, const std::vector<SwapMove>& moves, const std::string& path,
                    const std::string& assetFolder = "", double moveBudget = BotGame::kMoveBudget);

// What the games of one level add up to.
struct LevelReport {
  int level = 0;
  int games = 0;
  int wins = 0;
  double passRate = 0;
  double passLow = 0;  // 95 % confidence interval (Wilson)
  double passHigh = 0;
  double movesLeftMean = 0;  // at wins
  int movesLeftMedian = 0;
  int stars[4] = {0, 0, 0, 0};  // games ending with 0..3 stars (a lost game has none)
  long long scoreP10 = 0, scoreP25 = 0, scoreP50 = 0, scoreP75 = 0, scoreP90 = 0;
  // Scores of the won games alone: what a level's stars are set from (the least, and the scores
  // that half and 15 % of the wins reach).
  long long winScoreMin = 0, winScoreP50 = 0, winScoreP85 = 0;
  int reshuffles = 0;
  int gamesReshuffled = 0;
  int boundHits = 0;
  int gamesStuck = 0;
  int faults = 0;
};

[[nodiscard]] std::vector<LevelReport> Summarise(const std::vector<int>& levels, const std::vector<PlayedGame>& games);
[[nodiscard]] std::string ReportJson(const BotOptions& options, const std::vector<LevelReport>& reports);
[[nodiscard]] std::string ReportCsv(const std::vector<LevelReport>& reports);

// "12.5 games per second", with enough digits that a slow run does not read as none.
[[nodiscard]] std::string GamesPerSecond(std::size_t games, double seconds);

// `crumbleway --bot LEVEL...`: plays, prints a line per level, writes the report when asked.
// 0 when every game played out, 1 when a check failed in one (its replay is written) or the
// report cannot be written.
int RunBot(const BotOptions& options);
