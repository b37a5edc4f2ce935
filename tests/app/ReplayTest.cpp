// Replays: a game written down plays back to the same state, and a changed game is caught at the
// first frame where it parts from the recording.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/BotCommand.h"
#include "app/RandomMovesCommand.h"
#include "app/Replay.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

namespace {

// Each test works in its own temporary folder, so the replay files it writes never meet those of
// another test. PlayBack runs a file and returns the exit code, with everything the run said
// gathered into one string to search.
class Replays : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = testing_support::MakeTempFolder("crumbleway-replay"); }
  void TearDown() override {
    // This drops the sink once more in case an exception left PlayBack early, since that sink
    // refers to a local of PlayBack.
    engine::SetLogSinkForTesting({});
    // With an error code passed in, remove_all reports a failure there instead of throwing out of
    // TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  [[nodiscard]] std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // Plays the replay back headless; `said` gets what it printed and logged.
  int PlayBack(const std::string& path, std::string& said) {
    std::vector<std::string> logged;
    // The sink writes into `logged` by reference, so it has to be taken out again before this
    // function returns.
    engine::SetLogSinkForTesting([&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    testing::internal::CaptureStdout();
    // The tests below rely on three codes: 0 when the game ends as recorded, 1 when it parts from
    // the recording, 2 when the file cannot be parsed.
    const int code = RunReplayHeadless(path);
    said = testing::internal::GetCapturedStdout();
    // Logged lines are added after all of the printed text, so the order within `said` is not the
    // order in which things happened.
    for (const std::string& line : logged) said += line + "\n";
    engine::SetLogSinkForTesting({});
    return code;
  }

  // A file that cannot be read comes back as empty text, which Parse refuses as "it is not a
  // replay".
  [[nodiscard]] static std::string Read(const std::string& path) { return engine::ReadFile(path).value_or(""); }

  std::filesystem::path folder_;
};

TEST_F(Replays, ABotGamePlaysBackHeadlessToTheSameScoreAndBoard) {
  BotOptions options;
  options.levels = {4};
  options.games = 1;
  options.policy = BotPolicy::GREEDY;
  const PlayedGame game = PlayBotGames(options).front();
  ASSERT_EQ(game.outcome.fault, "");
  const std::string path = Path("game.replay");
  ASSERT_TRUE(WriteBotReplay(4, game.outcome.seed, game.moves, path));

  Replay replay;
  ASSERT_EQ(replay.Parse(Read(path)), "");
  EXPECT_EQ(replay.level, 4);
  EXPECT_EQ(replay.seed, game.outcome.seed);
  int downs = 0;
  for (const Replay::Frame& frame : replay.frames)
    for (const engine::InputEvent& event : frame.events) downs += event.type == engine::InputEvent::Type::POINTER_DOWN;
  EXPECT_EQ(downs, game.outcome.movesMade) << "one press for each move, as a finger makes it";
  // The last entry of `states` is the recorded end of the game.
  const std::string last = replay.states.rbegin()->second;
  // The comma closes the number, so a score of 30 is not found inside "score 300,".
  EXPECT_NE(last.find("score " + std::to_string(game.outcome.score) + ","), std::string::npos) << last;

  std::string said;
  EXPECT_EQ(PlayBack(path, said), 0) << said;
  EXPECT_NE(said.find(last), std::string::npos) << "the end it reached is the recorded one: " << said;
  // Written again from the played-back frames, it is the same file.
  EXPECT_EQ(replay.Text(), Read(path));
}

TEST_F(Replays, ASoakThatStartsTheLevelAgainPlaysBackThroughEveryStart) {
  const std::string path = Path("soak.replay");
  testing::internal::CaptureStdout();
  const int code = RunRandomMoves(1, 3, 60, {}, "", path);
  const std::string line = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0);
  Replay replay;
  ASSERT_EQ(replay.Parse(Read(path)), "");
  int opens = 0;
  for (const Replay::Frame& frame : replay.frames) opens += static_cast<int>(frame.opens.size());
  // The count is read backwards from the word: in "..., 4 attempts" the last ", " before it is
  // found, 2 skips those two characters, and stoi reads 4. The replay must then hold 3 opens.
  const std::size_t at = line.find(" attempts");
  ASSERT_NE(at, std::string::npos) << line;
  EXPECT_EQ(opens + 1, std::stoi(line.substr(line.rfind(", ", at) + 2))) << "the first start is the header's";
  std::string said;
  EXPECT_EQ(PlayBack(path, said), 0) << said;
}

TEST_F(Replays, AChangedGameIsCaughtAtTheFirstFrameThatDiffers) {
  BotOptions options;
  options.levels = {9};  // dealt from random cookies, so the seed shows in the first board
  options.games = 1;
  const PlayedGame game = PlayBotGames(options).front();
  const std::string path = Path("game.replay");
  ASSERT_TRUE(WriteBotReplay(9, game.outcome.seed, game.moves, path));
  Replay replay;
  ASSERT_EQ(replay.Parse(Read(path)), "");

  // The third move's press lands a cell further down: the same game no longer follows.
  std::size_t pressFrame = 0;
  int presses = 0;
  // `pressFrame` counts from 1, as the reported frames do, so index k becomes k + 1 and 0 is left
  // to mean that no third press was found.
  for (std::size_t k = 0; k < replay.frames.size() && presses < 3; ++k)
    for (engine::InputEvent& event : replay.frames[k].events)
      if (event.type == engine::InputEvent::Type::POINTER_DOWN && ++presses == 3) pressFrame = k + 1;
  ASSERT_GT(pressFrame, 0u);
  Replay changed = replay;
  // Everything from that frame on moves by the same 200, so the release stays in line with its
  // press. Earlier frames are untouched and must still match.
  for (std::size_t k = pressFrame - 1; k < changed.frames.size(); ++k)
    for (engine::InputEvent& event : changed.frames[k].events) event.position.y += 200;
  const std::string changedPath = Path("changed.replay");
  ASSERT_TRUE(engine::WriteFileAtomic(changedPath, changed.Text()));

  std::string said;
  EXPECT_EQ(PlayBack(changedPath, said), 1) << said;
  const std::size_t at = said.find("parts from the recording at frame ");
  ASSERT_NE(at, std::string::npos) << said;
  // 34 is the length of the phrase searched for, so the text starts at the frame number, and
  // stoull stops at the first character that is no digit.
  const std::uint64_t frame = std::stoull(said.substr(at + 34));
  EXPECT_GE(frame, pressFrame) << said;
  EXPECT_LE(frame, pressFrame + 40) << "caught within the move that changed: " << said;
  EXPECT_NE(said.find("recorded \"" + replay.StateAfter(frame) + "\""), std::string::npos) << said;

  // A different seed deals another board, which the play screen does in its second frame.
  changed = replay;
  changed.seed += 1;
  ASSERT_TRUE(engine::WriteFileAtomic(changedPath, changed.Text()));
  EXPECT_EQ(PlayBack(changedPath, said), 1);
  // The space after the 2 keeps frame 20 or 200 from passing.
  EXPECT_NE(said.find("parts from the recording at frame 2 "), std::string::npos) << said;
}

TEST_F(Replays, AFileThatIsNoReplayIsRefusedNamingItsLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"", "it is not a replay"},
      {"{\"level\": 3}\n", "it is not a replay"},
      {"crumbleway replay 1\nseed 1\nlevel 3\n", "it holds no frame"},
      {"crumbleway replay 1\nseed x\nlevel 3\nframe 0.1\n", "line 2: the seed is not a number"},
      {"crumbleway replay 1\nseed 1\nlevel 3\nframe -1\n", "line 4: a frame needs its step"},
      {"crumbleway replay 1\nseed 1\nlevel 3\ndown 10\nframe 0.1\n", "line 4: down needs a position"},
      {"crumbleway replay 1\nseed 1\nlevel 3\nfly 1 2\nframe 0.1\n", "line 4: \"fly\" is not a step"},
      {"crumbleway replay 1\nseed 1\nlevel 3\nopen 0\nframe 0.1\n", "line 4: open needs a level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Replay replay;
    const std::string fault = replay.Parse(c.text);
    EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
  }
  // The same kind of fault is now met through the player, which puts the file's path before the
  // line number.
  const std::string path = Path("broken.replay");
  ASSERT_TRUE(engine::WriteFileAtomic(path, "crumbleway replay 1\nseed 1\nlevel 3\nfly\n"));
  std::string said;
  EXPECT_EQ(PlayBack(path, said), 2);
  EXPECT_NE(said.find(path + ": line 4"), std::string::npos) << said;
}

}  // namespace
