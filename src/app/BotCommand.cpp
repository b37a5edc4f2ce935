/*
 * Plays many games of the chosen levels without a player and turns their outcomes into statistics,
 * reports and replays. RunBot leads: it checks the levels, has PlayBotGames spread the games over
 * threads, condenses them with Summarise, then prints and writes the results. Each game goes
 * through PlayBotGame, which picks moves at random, greedily or by a search built on rollouts. A
 * game is fully given by its level, seed and list of moves, and much rests on that: the search
 * replays the moves to get back to a position, and WriteBotReplay plays them again to record them.
 */
#include "app/BotCommand.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "app/HeadlessPlayer.h"
#include "app/PlayScreen.h"
#include "app/Replay.h"
#include "content/LevelLoader.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// Mixed into a game's seed wherever the bot draws its own chances, so its choices do not run on
// the same random sequence as the board's refills.
constexpr std::uint64_t kPickerSalt = 0xB07B07B07ull;

// A win with 7 moves to spare is worth 1.07, a loss at progress 0.9 only 0.45.
[[nodiscard]] double RolloutValue(const GameOutcome& outcome) {
  // A win outweighs any progress; among wins, moves to spare count.
  return outcome.won ? 1 + outcome.movesLeftAtWin / 100.0 : outcome.progress / 2;
}

// Plays `moves` from the start; false when the game ended or failed on the way.
bool PlayMoves(BotGame& game, const std::vector<SwapMove>& moves) {
  if (!game.Start()) return false;
  for (const SwapMove& move : moves) {
    // Asked before each move, so a game that ends on the very last move still counts as played
    // through.
    if (game.Over()) return false;
    game.Play(move);
  }
  return true;
}

// Values one move by playing a whole game with it. A position is not copied: a new game of the
// same level and seed repeats the prefix to arrive at it, then takes the move and goes on greedily
// to its end.
[[nodiscard]] double Rollout(int level, std::uint64_t seed, const std::vector<SwapMove>& prefix, const SwapMove& move,
                             std::uint64_t rolloutSeed, const std::string& assets) {
  BotGame game(level, seed, nullptr, assets);
  PlayMoves(game, prefix);
  // The same seed would replay the real game's refills: a search that knew them would rate the
  // level far easier than any player finds it.
  game.Reseed(rolloutSeed);
  // The prefix itself may have ended the game, and then the outcome is valued as it stands.
  if (!game.Over()) game.Play(move);
  engine::Random picker(rolloutSeed);
  while (!game.Over()) game.Play(PickGreedyMove(game.board(), game.Moves(), picker));
  return RolloutValue(game.outcome());
}

// One exchange is offered from both of its cells; the search tries each exchange once.
[[nodiscard]] std::vector<SwapMove> Exchanges(const std::vector<SwapMove>& moves) {
  std::vector<SwapMove> out;
  std::set<std::pair<int, int>> seen;
  for (const SwapMove& move : moves) {
    int ti = move.i, tj = move.j;
    StepCell(move.direction, ti, tj);
    // Each cell becomes one number, unique while columns stay below 1000. Cells (2, 3) and (2, 4)
    // give 2003 and 2004, and sorting the two makes the pair equal from either side; the first
    // offer is the one kept.
    const int a = move.i * 1000 + move.j, b = ti * 1000 + tj;
    if (seen.insert({std::min(a, b), std::max(a, b)}).second) out.push_back(move);
  }
  return out;
}

// Rollouts are few and their ends vary widely: spent on the moves that look best at once, they
// tell those apart instead of crowning whichever weak move got lucky.
constexpr std::size_t kSearchedMoves = 5;

// Sorts positions in the list rather than the moves themselves. The comparison looks at the value
// alone and the sort is stable, so equal moves keep the order they were offered in and the result
// is the same on every run.
[[nodiscard]] std::vector<SwapMove> Strongest(const Board& board, std::vector<SwapMove> moves) {
  std::vector<std::pair<MoveValue, std::size_t>> ranked;
  for (std::size_t k = 0; k < moves.size(); ++k) ranked.emplace_back(ValueOf(board, moves[k]), k);
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
  std::vector<SwapMove> strongest;
  for (std::size_t k = 0; k < ranked.size() && k < kSearchedMoves; ++k) strongest.push_back(moves[ranked[k].second]);
  return strongest;
}

// Each turn of the loop finds one move, at the price of up to five candidates times the rollouts
// in whole games: with 10 rollouts, up to 50 games a move. The loop ends when replaying the chosen
// moves on the real seed shows the game over, and that replay supplies the outcome.
[[nodiscard]] PlayedGame PlaySearchGame(int level, std::uint64_t seed, int rollouts, const std::string& assets) {
  PlayedGame played;
  for (;;) {
    std::vector<SwapMove> candidates;
    {
      // This game lives only inside the block, so it is gone before the rollouts build games of
      // their own.
      BotGame game(level, seed, nullptr, assets);
      PlayMoves(game, played.moves);
      if (game.Over()) {
        played.outcome = game.outcome();
        return played;
      }
      candidates = Strongest(game.board(), Exchanges(game.Moves()));
    }
    // Needs at least one candidate, so a game that is not over must offer a move.
    SwapMove best = candidates.front();
    double bestValue = -1;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      double total = 0;
      // Every candidate meets the same refills in its r-th rollout, so what tells two candidates
      // apart is the move rather than the luck of the draw.
      for (int r = 0; r < rollouts; ++r)
        total += Rollout(level, seed, played.moves, candidates[c],
                         GameSeed(seed ^ kPickerSalt, static_cast<int>(played.moves.size()), r), assets);
      // Totals can be compared without averaging because every candidate gets the same number of
      // rollouts. A tie stays with the earlier candidate, which Strongest ranked at least as high.
      if (total > bestValue) {
        bestValue = total;
        best = candidates[c];
      }
    }
    played.moves.push_back(best);
  }
}

// Rounds to a multiple of the unit: 0.66667 with a unit of 1e-4 becomes 0.6667.
[[nodiscard]] double Round(double value, double unit) { return std::round(value / unit) * unit; }

// Takes the nearest rank, so the result is always a value that occurred and never a blend of two.
// The list must be in ascending order. With 10 values the 25th percentile has rank 3, the third
// smallest; with 4 values the 50th has rank 2, the lower of the middle two. An empty list gives
// zero.
template <class T>
[[nodiscard]] T Percentile(const std::vector<T>& sorted, double percent) {
  if (sorted.empty()) return T{};
  const auto rank = static_cast<std::size_t>(std::ceil(percent / 100 * static_cast<double>(sorted.size())));
  return sorted[std::min(sorted.size() - 1, rank == 0 ? 0 : rank - 1)];
}

[[nodiscard]] std::string ReplayName(const GameOutcome& outcome) {
  return "bot-level-" + std::to_string(outcome.level) + "-game-" + std::to_string(outcome.index) + ".replay";
}

// A bar on a terminal; on anything else a plain line at every tenth.
class Progress {
 public:
  explicit Progress(int total) : total_(total), terminal_(isatty(fileno(stdout)) != 0), start_(Clock::now()) {}
  void Show(int done) {
    if (terminal_) {
      const auto now = Clock::now();
      // Redraws at most ten times a second, but never skips the last call, which has to clear the
      // bar.
      if (done < total_ && now - lastDrawn_ < std::chrono::milliseconds(100)) return;
      lastDrawn_ = now;
      const double seconds = std::chrono::duration<double>(now - start_).count();
      constexpr int kWidth = 40;
      // With 25 of 200 games done, 5 of the 40 places are filled. A total of zero counts as full,
      // which avoids dividing by it.
      const int filled = total_ > 0 ? done * kWidth / total_ : kWidth;
      std::printf("\r[%s%s] %d/%d, %s", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                  std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(), done, total_,
                  GamesPerSecond(static_cast<std::size_t>(done), seconds).c_str());
      // Wipes the finished bar from its line, so the report that follows starts on an empty one.
      if (done == total_) std::printf("\r\033[K");
      std::fflush(stdout);
      return;
    }
    const int tenth = total_ > 0 ? done * 10 / total_ : 10;
    // 37 of 200 games is still the first tenth and prints nothing new. When several tenths pass
    // between two calls, one line stands for all of them.
    if (tenth <= lastTenth_ || done == 0) return;
    lastTenth_ = tenth;
    std::printf("bot: %d of %d games played\n", done, total_);
    std::fflush(stdout);
  }

 private:
  using Clock = std::chrono::steady_clock;
  int total_;
  bool terminal_;
  Clock::time_point start_;
  Clock::time_point lastDrawn_;
  int lastTenth_ = 0;
};

// The files every game reads are checked once, so a bad one is one line rather than one a game.
bool LevelsUsable(const std::vector<int>& levels, const std::string& assets) {
  // A whole engine is set up just for the check and torn down on return, before any game starts.
  engine::HeadlessBackend backend;
  engine::EngineOptions options;
  if (!assets.empty()) options.assetFolder = assets;
  engine::Engine check(backend, options);
  // Has to come before the loop, which reaches the loader through its instance.
  if (!EnsureAppObjects()) return false;
  for (const int level : levels) {
    LevelLoader::instance->level = level;
    if (!LevelLoader::instance->LoadLevel(false)) return false;
  }
  return true;
}

// The plots are drawn by the designers' tool beside the game's assets. It is started with its
// arguments as they are, never through a shell: a folder may be called anything.
bool DrawPlot(const std::string& dir) {
  // The tool is found from the asset folder fixed when the program was built, not from the one
  // given in the options.
  const std::string tool = std::string(CRUMBLEWAY_ASSET_DIR) + "/../tools/plot_levels_report.py";
  // Debian's own interpreter, which the plotting package is installed for.
  const bool debian = engine::FileExists("/usr/bin/python3");
  const std::string python = debian ? "/usr/bin/python3" : "python3";
  const std::string csv = dir + "/report.csv", png = dir + "/pass_rate.png", moves = dir + "/moves_left.png";
  const std::string movesOption = "--moves-left";
  // Holds bare pointers into the strings above, so those must stay alive and unchanged until the
  // program has been started. The closing null marks the end of the list.
  std::vector<char*> argv;
  for (const std::string* arg : {&python, &tool, &csv, &png, &movesOption, &moves})
    argv.push_back(const_cast<char*>(arg->c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
#if defined(__EMSCRIPTEN__)
  const int started = ENOSYS;  // a browser's page starts no programs, and its C library has no posix_spawnp
#else
  // A full path is started directly; the bare name needs the variant that searches PATH.
  const int started = debian ? posix_spawn(&child, python.c_str(), nullptr, nullptr, argv.data(), environ)
                             : posix_spawnp(&child, python.c_str(), nullptr, nullptr, argv.data(), environ);
#endif
  // These calls return the error number instead of setting errno, so it is the returned value that
  // goes into the message.
  if (started != 0) {
    engine::LogError(png + ": the plot could not be drawn (" + python + ": " + std::strerror(started) + ")");
    return false;
  }
  int status = 0;
  // A signal may interrupt the wait without the child having ended, so only other errors give up.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      engine::LogError(png + ": the plot could not be drawn (" + std::strerror(errno) + ")");
      return false;
    }
  }
  // A child killed by a signal did not exit normally and is reported as a failure too.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  engine::LogError(png + ": the plot could not be drawn (" + tool + " failed)");
  return false;
}

// A run larger than the ceiling plays up to the ceiling: the command line refuses such runs, and
// no count here may overflow.
[[nodiscard]] long long TotalGames(const BotOptions& options) {
  // Both factors are widened before they are multiplied, and a negative number of games counts as
  // none.
  return std::min(kMostBotGames, std::max(0LL, static_cast<long long>(options.games)) *
                                     static_cast<long long>(options.levels.size()));
}

}  // namespace

// Three significant digits suit small rates, but from 1000 on that format would switch to an
// exponent, 1234 showing as 1.23e+03, so large rates are printed as whole numbers. A time of zero
// gives a rate of zero.
std::string GamesPerSecond(std::size_t games, double seconds) {
  const double rate = seconds > 0 ? static_cast<double>(games) / seconds : 0;
  char text[64];
  std::snprintf(text, sizeof text, rate >= 1000 ? "%.0f games per second" : "%.3g games per second", rate);
  return text;
}

// The seed comes only from the run's seed, the level and the index, so a game plays out the same
// whichever thread takes it and whenever.
PlayedGame PlayBotGame(int level, int index, const BotOptions& options) {
  const std::uint64_t seed = GameSeed(options.seed, level, index);
  PlayedGame played;
  if (options.policy == BotPolicy::SEARCH) {
    // At least one rollout is needed; with none, every candidate would total zero and the search
    // would not choose at all.
    played = PlaySearchGame(level, seed, std::max(1, options.rollouts), options.assetFolder);
  } else {
    BotGame game(level, seed, nullptr, options.assetFolder);
    game.moveBudget = options.moveBudget;
    engine::Random picker(seed ^ kPickerSalt);
    game.Start();
    while (!game.Over()) {
      const SwapMove move = options.policy == BotPolicy::GREEDY ? PickGreedyMove(game.board(), game.Moves(), picker)
                                                                 : PickRandomMove(game.Moves(), picker);
      played.moves.push_back(move);
      game.Play(move);
    }
    played.outcome = game.outcome();
  }
  // The game is never told its index, so it is filled in here; the replay's name and the fault
  // message depend on it.
  played.outcome.index = index;
  return played;
}

// The worker threads take slots from a shared counter while the calling thread does nothing but
// report progress, so the callback is never run by two threads at once. The result lists all games
// of the first level, then those of the next.
std::vector<PlayedGame> PlayBotGames(const BotOptions& options, const std::function<void(int, int)>& progress) {
  const int perLevel = std::max(0, options.games);
  // The ceiling in TotalGames must fit an int for this conversion to hold.
  const int total = static_cast<int>(TotalGames(options));
  std::vector<PlayedGame> games(static_cast<std::size_t>(total));
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  // Each game is one slot of the list, whichever thread plays it, so the order never depends on
  // the threads.
  auto work = [&] {
    // Taking a number and advancing the counter is one atomic step, so no two threads get the same
    // slot. With 3 games a level, slot 7 is game 1 of the third level. Without games the total is
    // zero and the division by perLevel is never reached.
    for (int slot = next++; slot < total; slot = next++) {
      // Needs no lock: the list has its full size from the start, and each thread writes only to
      // slots it has taken.
      games[static_cast<std::size_t>(slot)] =
          PlayBotGame(options.levels[static_cast<std::size_t>(slot / perLevel)], slot % perLevel, options);
      ++done;
    }
  };
  // The hardware count may be reported as zero, which is raised to one.
  int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  jobs = std::min(jobs, std::max(total, 1));
  std::vector<std::thread> threads;
  for (int t = 0; t < jobs; ++t) threads.emplace_back(work);
  if (progress) {
    // Starts below any real count, so the first pass always reports, even when nothing is done or
    // there is nothing to do.
    int shown = -1;
    while (shown < total) {
      const int now = done.load();
      if (now != shown) progress(now, total);
      shown = now;
      if (shown < total) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Must happen before returning, since the workers use this function's local variables by
  // reference.
  for (std::thread& thread : threads) thread.join();
  return games;
}

bool WriteBotReplay(int level, std::uint64_t seed, const std::vector<SwapMove>& moves, const std::string& path,
                    const std::string& assetFolder, double moveBudget) {
  // Declared outside the block because the game keeps a pointer to it; the game ends with the
  // block, and only then is the recording written.
  ReplayRecorder recorder(seed, level);
  {
    BotGame game(level, seed, &recorder, assetFolder);
    // Has to be the budget of the original game, or the repeat could end at a different move.
    game.moveBudget = moveBudget;
    PlayMoves(game, moves);
  }
  return recorder.Write(path);
}

// Gives one report per entry of levels, in that order, by matching each game's own level rather
// than its place in the list. A level without games keeps the report's default values and zero
// percentiles.
std::vector<LevelReport> Summarise(const std::vector<int>& levels, const std::vector<PlayedGame>& games) {
  std::vector<LevelReport> reports;
  for (const int level : levels) {
    LevelReport report;
    report.level = level;
    std::vector<long long> scores;
    std::vector<long long> winScores;
    std::vector<int> movesLeft;
    for (const PlayedGame& game : games) {
      const GameOutcome& o = game.outcome;
      if (o.level != level) continue;
      ++report.games;
      scores.push_back(o.score);
      if (o.won) {
        ++report.wins;
        movesLeft.push_back(o.movesLeftAtWin);
        winScores.push_back(o.score);
      }
      // Losses all land in the first count, whatever stars they reached, so the four counts add up
      // to the number of games.
      ++report.stars[std::clamp(o.won ? o.stars : 0, 0, 3)];
      report.reshuffles += o.reshuffles;
      report.gamesReshuffled += o.reshuffles > 0;
      report.boundHits += o.repairBoundHits;
      report.gamesStuck += o.stuck;
      report.faults += !o.fault.empty();
    }
    const double n = report.games;
    if (n > 0) {
      // The Wilson score interval at 95 percent, which stays sensible for few games and for rates
      // near 0 or 1. Ten wins in ten games give about 0.72 to 1, where the plain normal formula
      // would claim exactly 1 with no spread.
      const double p = report.wins / n, z = 1.96, z2 = z * z;
      const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
      const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
      report.passRate = p;
      // Rounding may push the limits a hair outside 0 to 1, so both are held inside.
      report.passLow = std::max(0.0, centre - half);
      report.passHigh = std::min(1.0, centre + half);
    }
    std::sort(scores.begin(), scores.end());
    std::sort(movesLeft.begin(), movesLeft.end());
    if (!movesLeft.empty()) {
      long long sum = 0;
      for (const int m : movesLeft) sum += m;
      report.movesLeftMean = static_cast<double>(sum) / static_cast<double>(movesLeft.size());
      // For an even number of wins this is the lower of the two middle values, not their mean.
      report.movesLeftMedian = Percentile(movesLeft, 50);
    }
    report.scoreP10 = Percentile(scores, 10);
    report.scoreP25 = Percentile(scores, 25);
    report.scoreP50 = Percentile(scores, 50);
    report.scoreP75 = Percentile(scores, 75);
    report.scoreP90 = Percentile(scores, 90);
    std::sort(winScores.begin(), winScores.end());
    if (!winScores.empty()) report.winScoreMin = winScores.front();
    report.winScoreP50 = Percentile(winScores, 50);
    report.winScoreP85 = Percentile(winScores, 85);
    reports.push_back(report);
  }
  return reports;
}

std::string ReportJson(const BotOptions& options, const std::vector<LevelReport>& reports) {
  // The ordered kind keeps keys as they are inserted, so the report reads in this order.
  nlohmann::ordered_json out;
  out["policy"] = NameOf(options.policy);
  out["seed"] = options.seed;
  out["games_per_level"] = options.games;
  if (options.policy == BotPolicy::SEARCH) out["rollouts"] = options.rollouts;
  // Made an array explicitly, so that a run without levels writes an empty list rather than null.
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const LevelReport& r : reports) {
    nlohmann::ordered_json level;
    level["level"] = r.level;
    level["games"] = r.games;
    level["wins"] = r.wins;
    level["pass_rate"] = Round(r.passRate, 1e-4);
    // Two bare numbers in braces become a JSON array, while the pairs that start with a string, as
    // in the next line, become an object.
    level["pass_rate_95"] = {Round(r.passLow, 1e-4), Round(r.passHigh, 1e-4)};
    level["moves_left_at_wins"] = {{"mean", Round(r.movesLeftMean, 1e-2)}, {"median", r.movesLeftMedian}};
    level["stars"] = {r.stars[0], r.stars[1], r.stars[2], r.stars[3]};
    level["score"] = {{"p10", r.scoreP10}, {"p25", r.scoreP25}, {"p50", r.scoreP50}, {"p75", r.scoreP75}, {"p90", r.scoreP90}};
    level["score_at_wins"] = {{"min", r.winScoreMin}, {"p50", r.winScoreP50}, {"p85", r.winScoreP85}};
    level["reshuffles"] = r.reshuffles;
    level["games_reshuffled"] = r.gamesReshuffled;
    level["repair_bound_hits"] = r.boundHits;
    level["games_stuck"] = r.gamesStuck;
    level["faults"] = r.faults;
    levels.push_back(level);
  }
  out["levels"] = levels;
  return out.dump(2) + "\n";
}

// The names in the header and the values in the row are matched by position alone, so a new column
// has to be added at the same place in the header, the format and the arguments.
std::string ReportCsv(const std::vector<LevelReport>& reports) {
  std::string out =
      "level,games,wins,pass_rate,pass_low,pass_high,moves_left_mean,moves_left_median,stars_0,stars_1,stars_2,stars_3,"
      "score_p10,score_p25,score_p50,score_p75,score_p90,reshuffles,games_reshuffled,repair_bound_hits,games_stuck,"
      "faults,win_score_min,win_score_p50,win_score_p85\n";
  for (const LevelReport& r : reports) {
    char line[512];
    std::snprintf(line, sizeof line, "%d,%d,%d,%.4f,%.4f,%.4f,%.2f,%d,%d,%d,%d,%d,%lld,%lld,%lld,%lld,%lld,%d,%d,%d,%d,%d,%lld,%lld,%lld\n",
                  r.level, r.games, r.wins, r.passRate, r.passLow, r.passHigh, r.movesLeftMean, r.movesLeftMedian,
                  r.stars[0], r.stars[1], r.stars[2], r.stars[3], r.scoreP10, r.scoreP25, r.scoreP50, r.scoreP75,
                  r.scoreP90, r.reshuffles, r.gamesReshuffled, r.boundHits, r.gamesStuck, r.faults, r.winScoreMin,
                  r.winScoreP50, r.winScoreP85);
    out += line;
  }
  return out;
}

// Returns 2 when the run cannot begin, because a level does not load or the report folder cannot
// be made; 1 when a game had a fault or a requested recording or report failed; and 0 otherwise.
int RunBot(const BotOptions& options) {
  if (!LevelsUsable(options.levels, options.assetFolder)) return 2;
  if (options.reportDir && !engine::MakeDirs(*options.reportDir)) return 2;
  const auto start = std::chrono::steady_clock::now();
  Progress bar(static_cast<int>(TotalGames(options)));
  const std::vector<PlayedGame> games = PlayBotGames(options, [&bar](int done, int) { bar.Show(done); });
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::vector<LevelReport> reports = Summarise(options.levels, games);
  for (const LevelReport& r : reports)
    std::printf(
        "level %d, %s, %d games: pass rate %.1f %% (95 %% interval %.1f to %.1f), %.1f moves left at wins, stars "
        "%d/%d/%d/%d, median score %lld, %d reshuffles, %d repairs at their bound, %d stuck\n",
        r.level, NameOf(options.policy), r.games, 100 * r.passRate, 100 * r.passLow, 100 * r.passHigh, r.movesLeftMean,
        r.stars[0], r.stars[1], r.stars[2], r.stars[3], r.scoreP50, r.reshuffles, r.boundHits, r.gamesStuck);
  std::printf("%zu games of seed %llu in %.2f s of wall time, %s\n", games.size(),
              static_cast<unsigned long long>(options.seed), wall, GamesPerSecond(games.size(), wall).c_str());

  int code = 0;
  // Without a report folder the replays of faulty games go to the current one.
  const std::string folder = options.reportDir.value_or(".");
  for (const PlayedGame& game : games) {
    if (game.outcome.fault.empty()) continue;
    const std::string path = folder + "/" + ReplayName(game.outcome);
    WriteBotReplay(game.outcome.level, game.outcome.seed, game.moves, path, options.assetFolder, options.moveBudget);
    std::fprintf(stderr, "crumbleway: level %d, game %d (seed %llu): %s; replay: %s\n", game.outcome.level,
                 game.outcome.index, static_cast<unsigned long long>(game.outcome.seed), game.outcome.fault.c_str(),
                 ReplayCommand(path).c_str());
    code = 1;
  }
  // Records the first game of the list, which is game 0 of the first level.
  if (options.record && !games.empty() &&
      !WriteBotReplay(games.front().outcome.level, games.front().outcome.seed, games.front().moves, *options.record,
                      options.assetFolder, options.moveBudget))
    code = 1;
  if (options.reportDir) {
    const std::string& dir = *options.reportDir;
    // The order matters: the plot is drawn from report.csv, so it is tried only after both files
    // have been written.
    if (!engine::WriteFileAtomic(dir + "/report.json", ReportJson(options, reports)) ||
        !engine::WriteFileAtomic(dir + "/report.csv", ReportCsv(reports)) || !DrawPlot(dir))
      return 1;
  }
  return code;
}
