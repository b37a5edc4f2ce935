// Replays: a game written down plays back to the same state, and a changed game is caught at the
// first frame where it parts from the recording.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/BotCommand.h"
#include "app/BotGame.h"
#include "app/HeadlessPlayer.h"
#include "app/RandomMovesCommand.h"
#include "app/Replay.h"
#include "board/Board.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "match/LegalMoves.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

namespace {

// A scratch folder per test: SetUp makes it, Path() names files in it, and TearDown removes it
// with all it holds.
class Replays : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = testing_support::MakeTempFolder("crumbleway-replay"); }
  void TearDown() override {
    // The sinks installed here write to local vectors through references, so none may stay
    // installed after its test, even when the test is left early by an exception.
    engine::SetLogSinkForTesting({});
    // With an error code, remove_all does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  [[nodiscard]] std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // Plays the replay back headless; `said` gets what it printed and logged.
  int PlayBack(const std::string& path, std::string& said) {
    std::vector<std::string> logged;
    // The sink goes in before the replay runs, so faults found while reading the file are caught
    // as well as those found while playing it.
    engine::SetLogSinkForTesting([&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    testing::internal::CaptureStdout();
    const int code = RunReplayHeadless(path);
    // Assigned, not appended: a test can pass the same string to several playbacks and see just
    // the latest.
    said = testing::internal::GetCapturedStdout();
    for (const std::string& line : logged) said += line + "\n";
    // The sink refers to `logged`, which ends with this call, so it has to go before the return.
    engine::SetLogSinkForTesting({});
    return code;
  }

  // A file that cannot be read comes back as empty text, which Parse refuses as no replay, so
  // callers need no check of their own.
  [[nodiscard]] static std::string Read(const std::string& path) { return engine::ReadFile(path).value_or(""); }

  std::filesystem::path folder_;
};

TEST_F(Replays, ABotGamePlaysBackHeadlessToTheSameScoreAndBoard) {
  BotOptions options;
  options.levels = {4};
  options.games = 1;
  options.policy = BotPolicy::GREEDY;
  // One level and one game each make a list of one, so front() is the whole result.
  const PlayedGame game = PlayBotGames(options).front();
  ASSERT_EQ(game.outcome.fault, "");
  const std::string path = Path("game.replay");
  ASSERT_TRUE(WriteBotReplay(4, game.outcome.seed, game.moves, path));

  Replay replay;
  // Parse returns the fault it found, and an empty string when the text was accepted.
  ASSERT_EQ(replay.Parse(Read(path)), "");
  EXPECT_EQ(replay.level, 4);
  EXPECT_EQ(replay.seed, game.outcome.seed);
  // Counts presses alone; each comparison adds 1 for a press and 0 for other events.
  int downs = 0;
  for (const Replay::Frame& frame : replay.frames)
    for (const engine::InputEvent& event : frame.events) downs += event.type == engine::InputEvent::Type::POINTER_DOWN;
  EXPECT_EQ(downs, game.outcome.movesMade) << "one press for each move, as a finger makes it";
  // The highest key in `states` is the last recorded state, the one the finished game left.
  const std::string last = replay.states.rbegin()->second;
  // The comma closes the number: a score of 12 would otherwise be found in "score 120".
  EXPECT_NE(last.find("score " + std::to_string(game.outcome.score) + ","), std::string::npos) << last;

  std::string said;
  EXPECT_EQ(PlayBack(path, said), 0) << said;
  EXPECT_NE(said.find(last), std::string::npos) << "the end it reached is the recorded one: " << said;
  // Written again from the played-back frames, it is the same file.
  EXPECT_EQ(replay.Text(), Read(path));
}

// Sixty moves can take more than one start of the level, so the recording has to carry the later
// starts as well as the input.
TEST_F(Replays, ASoakThatStartsTheLevelAgainPlaysBackThroughEveryStart) {
  const std::string path = Path("soak.replay");
  testing::internal::CaptureStdout();
  const int code = RunRandomMoves(1, 3, 60, {}, "", path);
  const std::string line = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0);
  Replay replay;
  ASSERT_EQ(replay.Parse(Read(path)), "");
  int opens = 0;
  // Each later start is written as an `open` inside the frame where it happened.
  for (const Replay::Frame& frame : replay.frames) opens += static_cast<int>(frame.opens.size());
  const std::size_t at = line.find(" attempts");
  ASSERT_NE(at, std::string::npos) << line;
  // The count stands between the last ", " before " attempts" and that word: from ", 3 attempts"
  // stoi reads 3 and stops at the space. Three attempts then need two opens in the frames.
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
  // Frames are numbered from 1 and the vector from 0, so a third press found in frames[6] gives
  // pressFrame 7. Zero is left to mean that the game had fewer than three presses.
  int presses = 0;
  for (std::size_t k = 0; k < replay.frames.size() && presses < 3; ++k)
    for (engine::InputEvent& event : replay.frames[k].events)
      if (event.type == engine::InputEvent::Type::POINTER_DOWN && ++presses == 3) pressFrame = k + 1;
  ASSERT_GT(pressFrame, 0u);
  // The edits go into a copy, because `replay` is needed below to say what was recorded.
  Replay changed = replay;
  // Every event from that frame on moves by the same amount, so a press and its release keep their
  // distance and the swipe keeps its direction.
  for (std::size_t k = pressFrame - 1; k < changed.frames.size(); ++k)
    for (engine::InputEvent& event : changed.frames[k].events) event.position.y += 200;
  const std::string changedPath = Path("changed.replay");
  ASSERT_TRUE(engine::WriteFileAtomic(changedPath, changed.Text()));

  std::string said;
  EXPECT_EQ(PlayBack(changedPath, said), 1) << said;
  const std::size_t at = said.find("parts from the recording at frame ");
  ASSERT_NE(at, std::string::npos) << said;
  // 34 is the length of the phrase searched for, so the text starts at the frame number; stoull
  // stops at the first character that is no digit.
  const std::uint64_t frame = std::stoull(said.substr(at + 34));
  // Up to the press both games get the same input, so a difference reported earlier would mean
  // that playback itself does not repeat.
  EXPECT_GE(frame, pressFrame) << said;
  EXPECT_LE(frame, pressFrame + 40) << "caught within the move that changed: " << said;
  // The message has to quote the untouched recording's state for the very frame it names.
  EXPECT_NE(said.find("recorded \"" + replay.StateAfter(frame) + "\""), std::string::npos) << said;

  // A different seed deals another board, which the play screen does in its second frame.
  changed = replay;
  // `changed` was just set back to the recording, so the seed is the one thing that differs.
  changed.seed += 1;
  ASSERT_TRUE(engine::WriteFileAtomic(changedPath, changed.Text()));
  EXPECT_EQ(PlayBack(changedPath, said), 1);
  // The space after the 2 keeps frame 20 or 21 from passing as frame 2.
  EXPECT_NE(said.find("parts from the recording at frame 2 "), std::string::npos) << said;
}

TEST_F(Replays, AGameWithAdsPlaysBackWithThemWhereverItWasRecorded) {
  // Recorded as a window records, where ads may come: the network is there.
  const std::string path = Path("window.replay");
  int movesAtStart = 0;  // the level's own, as its design gives it
  {
    // The backend is declared before the engine that uses it and so is destroyed after it. The
    // block ends both before the playback starts.
    engine::HeadlessBackend backend;
    engine::Engine engine(backend, engine::EngineOptions{5, ""});
    // The recorder gets the same 5 as the engine and the same 8 as StartRecordedGame: it has to
    // describe the game that is really run.
    ReplayRecorder recorder(5, 8);
    // The tap is set before the game starts, so that the opening frames are recorded too.
    engine.SetFrameTap(&recorder);
    HeadlessPlayer player(engine, backend);
    ASSERT_TRUE(StartRecordedGame(8, 9));
    ASSERT_TRUE(player.RunUntilSettled());
    // Read once the board has settled and before the first swipe; the counts below are measured
    // from it.
    movesAtStart = Board::Instance->moveLeft;
    for (int move = 0; move < 3; ++move) {
      // Asked again for each move, since the last swipe changed the board and an old list could
      // name moves that are gone.
      const std::vector<SwapMove> moves = LegalMoves(*Board::Instance);
      ASSERT_FALSE(moves.empty());
      player.Swipe(moves.front().i, moves.front().j, moves.front().direction);
      ASSERT_TRUE(player.RunUntilSettled());
    }
    // Three swipes must cost exactly three moves; a swipe that was not taken would leave a
    // recording of less than this test means to play.
    EXPECT_EQ(Board::Instance->moveLeft, movesAtStart - 3);
    ASSERT_TRUE(recorder.Write(path));
  }
  std::string said;
  EXPECT_EQ(PlayBack(path, said), 0) << said;
  // With 20 moves at the start this looks for "moves 17, ", so the playback must have made all
  // three swipes.
  EXPECT_NE(said.find("moves " + std::to_string(movesAtStart - 3) + ", "), std::string::npos) << said;

  // A bot's game has none, and plays back without them as well.
  BotOptions options;
  options.levels = {8};
  options.games = 1;
  const PlayedGame game = PlayBotGames(options).front();
  ASSERT_TRUE(WriteBotReplay(8, game.outcome.seed, game.moves, path));
  EXPECT_EQ(PlayBack(path, said), 0) << said;
}

// The start of a replay up to its first frame: seven lines.
std::string Head(const std::string& seed = "1", const std::string& level = "3", const std::string& screen = "540 960") {
  return "crumbleway replay 2\nseed " + seed + "\nlevel " + level +
         "\ntuning none\nlevelfile none\nnetwork off\nscreen " + screen + "\n";
}

// Gives the text the line ends of a Windows editor, "\r\n" for each "\n"; such a file must still
// read as a replay.
[[nodiscard]] std::string WithCrLf(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST_F(Replays, AFileThatIsNoReplayIsRefusedNamingItsLine) {
  struct Case {
    std::string text;
    const char* says;  // empty: read as a replay of one frame
  };
  const std::string oneFrame = "down 10 20\nframe 0.1\nstate 1 score 0\nend 1\n";
  // 18446744073709551616 is 2^64, one more than a 64-bit seed can hold. "nan" and "1e30" are
  // numbers to readers such as strtod, so refusing them takes a check of the value and not just of
  // the spelling.
  const Case cases[] = {
      {"", "it is not a replay"},
      {"{\"level\": 3}\n", "it is not a replay"},
      {"crumbleway replay 1\nseed 1\nlevel 3\nframe 0.1\n", "another version of the game"},
      {Head() + "end 0\n", "it holds no frame"},
      {Head() + oneFrame, ""},
      {WithCrLf(Head() + oneFrame), ""},
      {Head("x") + oneFrame, "line 2: the seed is not a number"},
      {Head("-1") + oneFrame, "line 2: the seed is not a number"},
      {Head("18446744073709551616") + oneFrame, "line 2: the seed is not a number"},
      {Head("1", "nan") + oneFrame, "line 3: the level is not a level number"},
      {Head("1", "1e30") + oneFrame, "line 3: the level is not a level number"},
      {Head("1", "3.5") + oneFrame, "line 3: the level is not a level number"},
      {Head("1", "-2") + oneFrame, "line 3: the level is not a level number"},
      {Head("1", "3", "nan 960") + oneFrame, "line 7: a screen needs a width and a height"},
      {Head("1", "3", "1e30 960") + oneFrame, "line 7: a screen needs a width and a height"},
      {"crumbleway replay 2\nseed 1\nlevel 3\ntuning none\nlevelfile none\nscreen 540 960\n" + oneFrame,
       "line 6: the start of the replay has no network line"},
      {Head() + "frame -1\nend 1\n", "line 8: a frame needs its step"},
      {Head() + "frame nan\nend 1\n", "line 8: a frame needs its step"},
      {Head() + "frame 1e30\nend 1\n", "line 8: a frame needs its step"},
      {Head() + "down 10\nframe 0.1\nend 1\n", "line 8: down needs a position"},
      {Head() + "down nan 20\nframe 0.1\nend 1\n", "line 8: down needs a position"},
      {Head() + "up 1e30 20\nframe 0.1\nend 1\n", "line 8: up needs a position"},
      {Head() + "fly 1 2\nframe 0.1\nend 1\n", "line 8: \"fly\" is not a step"},
      {Head() + "open 0\nframe 0.1\nend 1\n", "line 8: open needs a level"},
      {Head() + "open 2.5\nframe 0.1\nend 1\n", "line 8: open needs a level"},
      {Head() + "frame 0.1\nstate 1e30 score 0\nend 1\n", "line 9: a state needs its frame"},
      {Head() + "frame 0.1\nframe 0.1\n", "it is cut short"},
      {Head() + "frame 0.1\nend 2\n", "line 9: the end line counts 2 frames, but 1 come before it"},
      {Head() + oneFrame + "frame 0.1\n", "line 12: the replay goes on after its end line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Replay replay;
    const std::string fault = replay.Parse(c.text);
    if (*c.says == '\0') {
      EXPECT_EQ(fault, "");
      EXPECT_EQ(replay.frames.size(), 1u);
      EXPECT_EQ(replay.StateAfter(1), "score 0");
    } else {
      // Looked for as a part of the fault, so `says` may leave out the rest of the message.
      EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
    }
  }
  const std::string path = Path("broken.replay");
  ASSERT_TRUE(engine::WriteFileAtomic(path, Head() + "fly\n"));
  std::string said;
  // Code 2 is a file that was refused; 1, as above, is a game that parted from its recording.
  EXPECT_EQ(PlayBack(path, said), 2);
  EXPECT_NE(said.find(path + ": line 8"), std::string::npos) << said;
}

TEST_F(Replays, ARecordingAsLongAsASoaksIsReadBack) {
  // A soak of ten thousand moves writes about 18 MiB, more than the game's other files may hold.
  // Long states make it large in few frames, which keeps the test quick.
  const std::string state = "screen Splash" + std::string(4000, '.');
  std::string text = Head("1", "0");
  std::size_t frames = 0;
  // A round adds a little over 4,000 bytes, so 17 MiB is reached in about 4,400 frames.
  while (text.size() < (std::size_t{17} << 20)) {
    ++frames;
    text += "frame 0.25\nstate " + std::to_string(frames) + " " + state + "\n";
  }
  // The end line must give the true number of frames, or Parse refuses the text.
  text += "end " + std::to_string(frames) + "\n";
  const std::string path = Path("long.replay");
  ASSERT_TRUE(engine::WriteFileAtomic(path, text));
  Replay replay;
  std::vector<std::string> logged;
  engine::SetLogSinkForTesting([&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
  // Goes through LoadReplay, which opens the file itself, so a limit on the file's size would show
  // here and not only one in Parse.
  EXPECT_TRUE(LoadReplay(path, replay));
  engine::SetLogSinkForTesting({});
  EXPECT_EQ(replay.frames.size(), frames);
  // Compared with an empty list rather than by size, so a failure prints the lines that were
  // logged.
  EXPECT_EQ(logged, std::vector<std::string>{});
}

TEST_F(Replays, AReplayCutShortIsSaidToBeCutShort) {
  BotOptions options;
  options.levels = {4};
  options.games = 1;
  const PlayedGame game = PlayBotGames(options).front();
  const std::string path = Path("game.replay");
  ASSERT_TRUE(WriteBotReplay(4, game.outcome.seed, game.moves, path));
  const std::string text = Read(path);
  // Cut after a frame's line, before the state that frame left: the rest reads like a game.
  const std::size_t cut = text.find("\nstate ", text.size() / 2);
  ASSERT_NE(cut, std::string::npos);
  const std::string cutPath = Path("cut.replay");
  // The + 1 keeps the newline, so the last line left is whole and only the missing end line tells
  // that something is gone.
  ASSERT_TRUE(engine::WriteFileAtomic(cutPath, text.substr(0, cut + 1)));
  std::string said;
  EXPECT_EQ(PlayBack(cutPath, said), 2) << said;
  EXPECT_NE(said.find(cutPath + ": it is cut short"), std::string::npos) << said;
  // The file must be refused before it is played; otherwise the cut would be taken for a game that
  // went another way.
  EXPECT_EQ(said.find("parts from the recording"), std::string::npos) << said;
}

}  // namespace
