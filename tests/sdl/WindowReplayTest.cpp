// A replay recorded headless plays back the same in the window, where a player would watch it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/BotCommand.h"
#include "app/Replay.h"
#include "engine/Files.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the game on `args` (the video driver is the tests' dummy one) until it has said a line
// holding one of `verdicts` or `seconds` have passed, then asks it to quit; everything it said.
std::string RunUntilSaid(const std::vector<std::string>& args, const std::vector<std::string>& verdicts,
                         double seconds) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::close(out[0]);
    ::close(out[1]);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv{const_cast<char*>(CRUMBLEWAY_BINARY)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(CRUMBLEWAY_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string said;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  bool heard = false;
  while (!heard && std::chrono::steady_clock::now() < deadline) {
    pollfd wait{out[0], POLLIN, 0};
    if (::poll(&wait, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    said.append(buffer, static_cast<std::size_t>(got));
    for (const std::string& verdict : verdicts) heard = heard || said.find(verdict) != std::string::npos;
  }
  ::kill(child, SIGTERM);  // the window closes as when its player quits
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(out[0]);
  if (!heard) said += "\n(no verdict within the time)";
  return said;
}

TEST(WindowReplay, ABotsReplayPlaysInTheWindowAsItDidHeadless) {
  const fs::path folder = testing_support::MakeTempFolder("crumbleway-window-replay");
  // The first move of a bot's game of level 8: short enough to watch at the recording's pace.
  BotOptions options;
  options.levels = {8};
  options.games = 1;
  options.policy = BotPolicy::GREEDY;
  PlayedGame game = PlayBotGames(options).front();
  ASSERT_FALSE(game.moves.empty());
  game.moves.resize(1);
  const std::string path = (folder / "bot.replay").string();
  ASSERT_TRUE(WriteBotReplay(8, game.outcome.seed, game.moves, path));

  Replay replay;
  ASSERT_EQ(replay.Parse(engine::ReadFile(path).value_or("")), "");
  // The level's moves as the first swap waits, whatever the level's design gives it.
  std::string start;
  for (const auto& [frame, state] : replay.states)
    if (start.empty() && state.find("WAITING_USER_SWAP") != std::string::npos) start = state;
  const std::size_t at = start.find("moves ");
  ASSERT_NE(at, std::string::npos) << "no state waits for a swap";
  const int moves = std::stoi(start.substr(at + 6));
  const std::string end = replay.states.rbegin()->second;
  ASSERT_NE(end.find("moves " + std::to_string(moves - 1) + ", "), std::string::npos)
      << "one of the level's " << moves << " moves made: " << end;

  const std::string said = RunUntilSaid({"--replay", path}, {"as recorded", "parts from the recording"}, 60);
  EXPECT_NE(said.find(end + ", as recorded; the game is yours now"), std::string::npos) << said;
  fs::remove_all(folder);
}

}  // namespace
