// The bot: its policies on small boards, the games it plays and the report it adds them up to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BotCommand.h"
#include "app/BotPolicy.h"
#include "app/HeadlessPlayer.h"
#include "app/Replay.h"
#include "board/Board.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "match/LegalMoves.h"
#include "support/EngineFixture.h"
#include "support/GameFixture.h"

namespace {

using testing_support::LevelPicture;

// Two moves on offer: blue lined up in the middle row, or four red along the bottom.
constexpr const char* kTwoChoices =
    "p y g o p\n"
    "y g o p y\n"
    "b b p b o\n"
    "g o r y g\n"
    "r r y r o\n";

[[nodiscard]] bool Exchanges(const SwapMove& move, int i, int j, int k, int l) {
  int ti = move.i, tj = move.j;
  StepCell(move.direction, ti, tj);
  return (move.i == i && move.j == j && ti == k && tj == l) || (move.i == k && move.j == l && ti == i && tj == j);
}

class BotPolicies : public testing_support::GameFixture {};

TEST_F(BotPolicies, GreedyServesTheTargetFirstAndElseMakesTheSpecial) {
  struct Case {
    const char* name;
    std::vector<LevelPicture::Target> targets;
    int i, j, k, l;  // the exchange expected
  };
  const Case cases[] = {
      {"blue wanted", {{TARGET_TYPE::COOKIE, 10, 1}}, 2, 2, 2, 3},
      {"nothing the board can serve", {{TARGET_TYPE::COLLECTIBLE, 1, 20}}, 3, 2, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces = kTwoChoices;
    picture.targets = c.targets;
    picture.refillColors = {2, 4};  // refills add no blue, so the count below is the move's own
    Open(picture);
    // Every draw among equals must come out the same: the better move has no equal.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      engine::Random picker(seed);
      const SwapMove move = PickGreedyMove(board(), LegalMoves(board()), picker);
      EXPECT_TRUE(Exchanges(move, c.i, c.j, c.k, c.l)) << "picked cell (" << move.i << ", " << move.j << ")";
    }
    const int blueBefore = board().target1Left;
    engine::Random picker(1);
    const SwapMove move = PickGreedyMove(board(), LegalMoves(board()), picker);
    const MoveValue value = ValueOf(board(), move);
    Swipe(move.i, move.j, move.direction);
    if (c.targets.front().type == TARGET_TYPE::COOKIE) {
      EXPECT_EQ(value.targets, 3);
      EXPECT_EQ(blueBefore - board().target1Left, value.targets) << "the value read off the board is what the move did";
    } else {
      EXPECT_EQ(value.specials, 1);
      EXPECT_NE(Pieces().find("r|"), std::string::npos) << Pieces();
    }
  }
}

// Each kind of target read as the board counts it, where a reading that stops at "cleared near
// it" would pick the other move: a move of the collectible itself, a rock candy that only its own
// colour cracks, a T that leaves an X breaker where an L leaves a bomb, a bomb that reaches one cell.
TEST_F(BotPolicies, GreedyReadsEachTargetAsTheBoardCountsIt) {
  struct Case {
    const char* name;
    const char* pieces;
    LevelPicture::Target target;
    std::vector<int> collectColumns;
    int i, j, k, l;        // the exchange expected, over one that makes a special and serves nothing
    int leftAfter;         // the target's count once the move has played out (short of done: the level goes on)
    const char* madePiece;  // a piece the move leaves, or nullptr
    const char* waffles = "";
  };
  const Case cases[] = {
      {"the collectible swapped down onto its exit",
       "y  r  r  g  r\n"
       "o  p  y  r  o\n"
       "$1 b  b  o  p\n"
       "b  g  o  y  g\n",
       {TARGET_TYPE::COLLECTIBLE, 2, 1}, {0}, 2, 0, 3, 0, 1, nullptr},
      {"blue cracks the blue rock candy, red does not",
       "y  g  b  o  y\n"
       "Kb b  r  b  g\n"
       "r  r  o  r  y\n"
       "g  o  r  y  o\n"
       "y  p  g  p  b\n",
       {TARGET_TYPE::ROCK_CANDY, 2}, {}, 0, 2, 1, 2, 1, nullptr},
      {"a T leaves the X breaker wanted",
       "p  y  o  p  y  o  p\n"
       "y  p  g  y  p  o  r\n"
       "o  g  o  g  r  r  y\n"
       "p  y  g  y  o  p  r\n"
       "y  o  g  o  p  y  r\n",
       {TARGET_TYPE::X_BREAKER, 2}, {}, 1, 2, 2, 2, 2, "gx"},
      {"a run over a waffle, not a bomb whose square misses the waffles",
       "y  g  p  o  y\n"
       "g  p  r  y  g\n"
       "r+ r  b  p  y\n"
       "g  o  p  y  o\n"
       "p  y  g  p  y\n",
       {TARGET_TYPE::WAFFLE, 3}, {}, 3, 3, 3, 4, 2, nullptr,
       "1 . . . .\n"
       ". . . . .\n"
       ". . . . .\n"
       ". . . . 1\n"
       "1 . . . .\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces = c.pieces;
    picture.targets = {c.target};
    picture.collectColumns = c.collectColumns;
    picture.waffles = c.waffles;
    picture.refillColors = {2, 4};  // no blue falls in: the counts below are the move's own
    Open(picture);
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      engine::Random picker(seed);
      const SwapMove move = PickGreedyMove(board(), LegalMoves(board()), picker);
      EXPECT_TRUE(Exchanges(move, c.i, c.j, c.k, c.l)) << "picked cell (" << move.i << ", " << move.j << ")";
    }
    engine::Random picker(1);
    const SwapMove move = PickGreedyMove(board(), LegalMoves(board()), picker);
    Swipe(move.i, move.j, move.direction);
    EXPECT_EQ(board().target1Left, c.leftAfter) << Pieces();
    if (c.madePiece) {
      EXPECT_NE(Pieces().find(c.madePiece), std::string::npos) << Pieces();
    }
  }
}

TEST_F(BotPolicies, GreedyPlaysTheLeastHarmfulMoveWhenEveryMoveSetsATargetBack) {
  // The one exchange carries the collectible away from the exit in column 0.
  LevelPicture picture;
  picture.pieces =
      "y  b  g  o\n"
      "p  b  o  g\n"
      "g  $1 b  y\n"
      "o  y  p  r\n";
  picture.targets = {{TARGET_TYPE::COLLECTIBLE, 2, 1}};
  picture.collectColumns = {0};
  Open(picture);
  const std::vector<SwapMove> moves = LegalMoves(board());
  ASSERT_FALSE(moves.empty());
  for (const SwapMove& move : moves) EXPECT_LT(ValueOf(board(), move).targets, 0);
  engine::Random picker(1);
  const SwapMove move = PickGreedyMove(board(), moves, picker);
  EXPECT_TRUE(Exchanges(move, 2, 1, 2, 2)) << "picked cell (" << move.i << ", " << move.j << ")";
  const int movesBefore = board().moveLeft;
  Swipe(move.i, move.j, move.direction);
  EXPECT_EQ(board().moveLeft, movesBefore - 1);
}

BotOptions Options(std::vector<int> levels, BotPolicy policy, int games, int jobs, std::uint64_t seed = 7) {
  BotOptions options;
  options.levels = std::move(levels);
  options.policy = policy;
  options.games = games;
  options.jobs = jobs;
  options.seed = seed;
  return options;
}

TEST(Bot, TheSameSeedGivesTheSameGamesAndReportWhateverTheJobs) {
  const std::vector<int> levels{1, 5};
  const BotOptions one = Options(levels, BotPolicy::RANDOM, 12, 1);
  const BotOptions eight = Options(levels, BotPolicy::RANDOM, 12, 8);
  const std::vector<PlayedGame> alone = PlayBotGames(one);
  const std::vector<PlayedGame> together = PlayBotGames(eight);
  ASSERT_EQ(alone.size(), 24u);
  ASSERT_EQ(together.size(), alone.size());
  for (std::size_t k = 0; k < alone.size(); ++k) {
    SCOPED_TRACE("game " + std::to_string(k));
    EXPECT_EQ(alone[k].outcome.fault, "");
    EXPECT_EQ(alone[k].outcome.level, levels[k / 12]);
    EXPECT_EQ(alone[k].outcome.score, together[k].outcome.score);
    EXPECT_EQ(alone[k].moves.size(), together[k].moves.size());
  }
  EXPECT_EQ(ReportJson(one, Summarise(levels, alone)), ReportJson(one, Summarise(levels, together)));
  EXPECT_EQ(ReportCsv(Summarise(levels, alone)), ReportCsv(Summarise(levels, together)));

  // ...and another seed other games, so the sameness above is the seed's doing.
  const std::vector<PlayedGame> other = PlayBotGames(Options(levels, BotPolicy::RANDOM, 12, 8, 8));
  EXPECT_NE(ReportCsv(Summarise(levels, alone)), ReportCsv(Summarise(levels, other)));
}

// The moves a shipped level gives, as its file has them.
int ShippedMoves(int level) {
  const auto document = nlohmann::json::parse(
      *engine::ReadFile(std::string(CRUMBLEWAY_ASSET_DIR) + "/levels/" + std::to_string(level) + ".json"));
  return std::stoi(document["properties"]["moves"].get<std::string>());
}

TEST(Bot, AGameEndsWithTheLevelAndCountsWhatItLeft) {
  // Level 1 asks little: greedy wins it with moves to spare, and the bonus play turns them into score.
  const std::vector<PlayedGame> games = PlayBotGames(Options({1}, BotPolicy::GREEDY, 6, 3));
  for (const PlayedGame& game : games) {
    const GameOutcome& o = game.outcome;
    EXPECT_EQ(o.fault, "");
    ASSERT_TRUE(o.won) << "game " << o.index;
    EXPECT_EQ(o.movesMade, static_cast<int>(game.moves.size()));
    EXPECT_EQ(o.movesLeftAtWin, ShippedMoves(1) - o.movesMade);
    EXPECT_GE(o.stars, 1);
    EXPECT_DOUBLE_EQ(o.progress, 1);
  }
}

// Mean share of the targets met, and wins, over the games of one level.
std::pair<double, int> Progress(int level, BotPolicy policy, int games, int rollouts = 1, std::uint64_t seed = 7) {
  BotOptions options = Options({level}, policy, games, 0, seed);
  options.rollouts = rollouts;
  double sum = 0;
  int wins = 0;
  for (const PlayedGame& game : PlayBotGames(options)) {
    sum += game.outcome.progress;
    wins += game.outcome.won;
  }
  return {sum / games, wins};
}

// The board after the first move of a level 1 game, its refills drawn from `refills` (0: the
// game's own stream).
std::string AfterTheFirstMove(std::uint64_t refills) {
  BotGame game(1, 5);
  EXPECT_TRUE(game.Start());
  if (game.Moves().empty()) return "no move";
  if (refills != 0) game.Reseed(refills);
  game.Play(game.Moves().front());
  return GameState();
}

TEST(Bot, ARolloutDrawsRefillsOfItsOwnAndNotTheGamesFuture) {
  const std::string own = AfterTheFirstMove(0);
  const std::string rollout = AfterTheFirstMove(77);
  EXPECT_NE(rollout, own) << "a rollout that met the game's own refills would know its future";
  EXPECT_EQ(AfterTheFirstMove(77), rollout) << "a rollout's refills come from its seed alone";
  EXPECT_NE(AfterTheFirstMove(78), rollout);
}

TEST(Bot, GreedyDoesBetterThanRandom) {
  // Level 8: rock candy and bombs, which random play seldom manages.
  const auto [random, randomWins] = Progress(8, BotPolicy::RANDOM, 24);
  const auto [greedy, greedyWins] = Progress(8, BotPolicy::GREEDY, 24);
  EXPECT_GT(greedy, random);
  EXPECT_GT(greedyWins, 2 * randomWins);
}

TEST(Bot, SearchDoesBetterThanGreedy) {
  // Level 7: collectibles to bring down, which greedy, seeing one move ahead, seldom finishes.
  // Twelve games are a small sample, played on the bot's own default seed: over a hundred games
  // search wins about twice as often as greedy here.
  const auto [greedy, greedyWins] = Progress(7, BotPolicy::GREEDY, 12, 1, 1);
  const auto [search, searchWins] = Progress(7, BotPolicy::SEARCH, 12, 2, 1);
  EXPECT_GT(search, greedy);
  EXPECT_GT(searchWins, greedyWins);
  std::printf("level 7 over 12 games: greedy meets %.3f of its targets and wins %d, search %.3f and %d\n", greedy,
              greedyWins, search, searchWins);
}

TEST(Bot, AFailedGameWritesItsReplayWhichPlaysBackToTheSameEnd) {
  namespace fs = std::filesystem;
  // A move may take less time than the swap and the destruction together: the first move, counted
  // once its swap is judged, never settles.
  BotOptions options = Options({1}, BotPolicy::GREEDY, 1, 1);
  options.moveBudget = 0.3;
  const PlayedGame failed = PlayBotGames(options).front();
  EXPECT_NE(failed.outcome.fault.find("did not settle"), std::string::npos) << failed.outcome.fault;
  EXPECT_EQ(failed.moves.size(), 1u);

  // The replay goes to the working folder, so the bot runs in a folder of its own.
  const fs::path work = testing_support::MakeTempFolder("crumbleway-bot-work");
  const fs::path before = fs::current_path();
  fs::current_path(work);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int exitCode = RunBot(options);
  const std::string errors = testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  fs::current_path(before);
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(errors.find("crumbleway: level 1, game 0"), 0u) << errors;
  EXPECT_NE(errors.find("replay: crumbleway --replay ./bot-level-1-game-0.replay"), std::string::npos) << errors;

  testing::internal::CaptureStdout();
  EXPECT_EQ(RunReplayHeadless((work / "bot-level-1-game-0.replay").string()), 0);
  const std::string played = testing::internal::GetCapturedStdout();
  EXPECT_NE(played.find("score " + std::to_string(failed.outcome.score) + ", moves " + std::to_string(ShippedMoves(1) - 1) + ", "), std::string::npos) << played;
  EXPECT_NE(played.find("as recorded"), std::string::npos) << played;
  std::error_code ignored;
  fs::remove_all(work, ignored);
}

TEST(BotReport, PassRateIntervalsHoldTheRateAndStayInsideZeroToOne) {
  struct Case {
    int wins, games;
    double low, high;  // Wilson's 95 % interval, worked by hand
  };
  const Case cases[] = {{0, 10, 0.0, 0.2775}, {5, 10, 0.2366, 0.7634}, {10, 10, 0.7225, 1.0}, {1, 100, 0.0018, 0.0545}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wins) + " of " + std::to_string(c.games));
    std::vector<PlayedGame> games(static_cast<std::size_t>(c.games));
    for (int k = 0; k < c.games; ++k) {
      games[k].outcome.level = 3;
      games[k].outcome.won = k < c.wins;
      games[k].outcome.stars = k < c.wins ? 1 + k % 3 : 0;
      games[k].outcome.score = 100 * (k + 1);
      games[k].outcome.movesLeftAtWin = k < c.wins ? k : 0;
    }
    const LevelReport r = Summarise({3}, games).front();
    EXPECT_EQ(r.games, c.games);
    EXPECT_EQ(r.wins, c.wins);
    EXPECT_NEAR(r.passLow, c.low, 1e-4);
    EXPECT_NEAR(r.passHigh, c.high, 1e-4);
    EXPECT_EQ(r.stars[0] + r.stars[1] + r.stars[2] + r.stars[3], c.games);
    EXPECT_EQ(r.stars[0], c.games - c.wins);
    EXPECT_EQ(r.scoreP50, 100 * ((c.games + 1) / 2));
    EXPECT_EQ(r.scoreP90, 100 * static_cast<long long>(std::ceil(0.9 * c.games)));
    // The wins are the games with the lowest scores here: their own percentiles stay among them.
    EXPECT_EQ(r.winScoreMin, c.wins > 0 ? 100 : 0);
    EXPECT_EQ(r.winScoreP50, c.wins > 0 ? 100 * ((c.wins + 1) / 2) : 0);
    EXPECT_EQ(r.winScoreP85, c.wins > 0 ? 100 * static_cast<long long>(std::ceil(0.85 * c.wins)) : 0);
  }
}

}  // namespace

TEST(BotReport, TheReportAndItsPlotGoIntoAFolderOfAnyName) {
  namespace fs = std::filesystem;
  const fs::path work = testing_support::MakeTempFolder("crumbleway-bot-report");
  // Quotes, spaces, a command substitution and a line break: none of it may reach a shell.
  const fs::path folder = work / "Bob's \"levels\" $(echo shell > ran) `echo shell > ran`\nsecond line";
  BotOptions options = Options({2}, BotPolicy::RANDOM, 1, 1);
  options.reportDir = folder.string();
  const fs::path before = fs::current_path();
  fs::current_path(work);
  testing::internal::CaptureStdout();
  const int code = RunBot(options);
  testing::internal::GetCapturedStdout();
  fs::current_path(before);
  EXPECT_EQ(code, 0);
  for (const char* file : {"report.json", "report.csv", "pass_rate.png"})
    EXPECT_GT(fs::file_size(folder / file), 0u) << file;
  EXPECT_FALSE(fs::exists(work / "ran")) << "a shell ran part of the folder's name";
  std::error_code ignored;
  fs::remove_all(work, ignored);
}

TEST(BotReport, AnyPaceReadsAsTheGamesItPlayed) {
  struct Case {
    std::size_t games;
    double seconds;
    const char* says;
  };
  const Case cases[] = {
      {1, 4, "0.25 games per second"},   // a slow search game
      {3, 100, "0.03 games per second"},
      {2, 1.5, "1.33 games per second"},
      {3000, 2, "1500 games per second"},
  };
  for (const Case& c : cases) EXPECT_EQ(GamesPerSecond(c.games, c.seconds), c.says) << c.games << " in " << c.seconds;
}
