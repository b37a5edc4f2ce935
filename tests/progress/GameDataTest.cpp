/*
 * Exercises the game's progress saving against real files in a temporary data folder: values that
 * come back after a restart, damaged or unreadable saves, writes made to fail, a process killed in
 * mid-save, and a second game on the same folder. A typical test plants bytes at the save path or
 * its ".bak" neighbour, starts a game with Start(), and then compares the values in memory, the
 * decoded file, the logged lines and the notice meant for the player. Restarting is the central
 * step, because values read after it must have come from disk. The log sink and the write fault
 * are hooks set on the engine from outside, so they have to be cleared before the objects they
 * capture go away. Later tests win a level by a swipe on the board and check what the next start
 * finds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/PlayScreen.h"
#include "app/RandomMovesCommand.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "progress/GameData.h"
#include "progress/SaveContainer.h"
#include "support/GameFixture.h"
#include "support/Unprivileged.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The game started again and again on one data folder, with what it logs captured.
class GameDataTest : public EngineFixture {
 protected:
  // The sink goes in after the base SetUp, so what the fixture logs while it prepares itself does
  // not count in tests that expect an exact number of lines.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::SetLogSinkForTesting([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
  }
  // Both hooks are cleared before the base TearDown. The sink captures this object and a write
  // fault captures locals of the test, and a test left early by an ASSERT may not have reached its
  // own clearing call.
  void TearDown() override {
    engine::SetWriteFaultForTesting({});
    engine::SetLogSinkForTesting({});
    EngineFixture::TearDown();
  }

  // A player opening the game: a fresh engine, the app-wide records, the save read.
  GameData& Start() {
    // Restart() must come first, since EnsureAppObjects() then reads the save for the fresh
    // engine. The tests copy whatever they want to compare before calling Start() again and use
    // the new reference afterwards.
    Restart();
    EXPECT_TRUE(EnsureAppObjects());
    return *GameData::instance;
  }

  [[nodiscard]] std::string SavePath() const { return (dataFolder / Configure::game_data).string(); }
  [[nodiscard]] std::string BackupPath() const { return SavePath() + ".bak"; }

  // Replaces the whole file. The stream is a temporary, so it is flushed and closed when the
  // statement ends and a game started on the next line sees all the bytes.
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // A missing file gives "(no file)" rather than an error, so a failed comparison shows plainly
  // what was found.
  static std::string Bytes(const std::string& path) { return engine::ReadFile(path).value_or("(no file)"); }
  // Gives the decoded text, or the reader's reason in brackets when the container is damaged. The
  // bracketed reason does not parse as JSON, so JsonIn fails visibly on it too.
  static std::string TextIn(const std::string& path) {
    const ContainerRead read = ReadStringContainer(Bytes(path));
    return read.text.value_or("(" + read.fault + ")");
  }
  // With exceptions switched off, text that does not parse gives a discarded value, for which
  // is_object() is false. The ordered JSON type keeps keys as they stand in the file, so comparing
  // two dumps also compares key order.
  static Json JsonIn(const std::string& path) { return Json::parse(TextIn(path), nullptr, false); }

  // Files the game set aside, by the name they had.
  [[nodiscard]] std::vector<fs::path> SetAside(const std::string& name) const {
    std::vector<fs::path> found;
    // rfind with position 0 matches only at the start of the name. A backup set aside is called
    // name.bak.corrupt-..., so it is not counted when the plain save name is asked for.
    for (const auto& entry : fs::directory_iterator(dataFolder))
      if (entry.path().filename().string().rfind(name + ".corrupt-", 0) == 0) found.push_back(entry.path());
    return found;
  }

  // Both parts must stand in the same line, so that a path from one message and a reason from
  // another do not pass as a match.
  [[nodiscard]] bool LoggedWith(const std::string& first, const std::string& second) const {
    for (const std::string& line : logged)
      if (line.find(first) != std::string::npos && line.find(second) != std::string::npos)
        return true;
    return false;
  }

  // A new player's values, as the tuning file gives them.
  [[nodiscard]] static GameDataFields NewPlayer() {
    // Configure::instance must exist, so this is called after Start(). The opened level and the
    // level records are not set here and keep the defaults of GameDataFields; the first-start test
    // expects that default level to be 1.
    const Configure& c = *Configure::instance;
    GameDataFields fields;
    fields.playerCoin = c.startPlayerCoin;
    fields.singleBreaker = c.startSingleBreaker;
    fields.rowBreaker = c.startRowBreaker;
    fields.columnBreaker = c.startColumnBreaker;
    fields.rainbowBreaker = c.startRainbowBreaker;
    fields.ovenBreaker = c.startOvenBreaker;
    fields.beginFiveMoves = c.startBeginFiveMoves;
    fields.beginRainbow = c.startBeginRainbow;
    fields.beginBombBreaker = c.startBeginBombBreaker;
    return fields;
  }

  // Views a GameData as its plain fields, so that EXPECT_EQ compares those values alone and a test
  // can keep a copy of them across a restart.
  [[nodiscard]] static const GameDataFields& Fields(const GameData& data) { return data; }

  std::vector<std::string> logged;
};

// A save as the game writes it, with values no new player has.
const char* const kSaved =
    R"({"player_coin":4321,"opened_level":7,"single_breaker":11,"row_breaker":12,"column_breaker":13,)"
    R"("rainbow_breaker":14,"oven_breaker":15,"begin_five_moves":16,"begin_rainbow":17,"begin_bomb_breaker":18,)"
    R"("level_statistics":[{"level_number":1,"level_score":900,"level_star":2}]})";

// `count` members "k0":0,"k1":1,... of an object, without its braces.
std::string ManyKeys(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) text += (k ? ",\"k" : "\"k") + std::to_string(k) + "\":" + std::to_string(k);
  return text;
}

// Replaces the first occurrence only. In kSaved the first "{" opens the whole object, but the
// first "}" closes the level record inside it. A pattern that is not found fails the test and
// leaves the text as it was, so a case cannot quietly run on an unchanged save.
std::string With(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// ---------------------------------------------------------------------------------------------
// The file and its values

TEST_F(GameDataTest, FirstStartCreatesTheFileWithTheNewPlayersValuesAndLevelOneOpen) {
  // Guards the premise: were a save already there, the checks below would pass or fail on its
  // values and not on those of a first start.
  ASSERT_FALSE(fs::exists(SavePath()));
  GameData& data = Start();
  EXPECT_EQ(Fields(data), NewPlayer());
  EXPECT_GE(NewPlayer().playerCoin, 1) << "the tuning file gives a new player coins, so the test sees them";
  const Json saved = JsonIn(SavePath());
  ASSERT_TRUE(saved.is_object()) << TextIn(SavePath());
  EXPECT_EQ(saved.at("opened_level"), 1);
  EXPECT_EQ(saved.at("player_coin"), NewPlayer().playerCoin);
  EXPECT_TRUE(data.TakeProgressNotice().empty());
}

// The data folder is pointed at two levels that do not exist yet, and starting the game must
// create both without a log line or a notice.
TEST_F(GameDataTest, AFirstStartOnAFolderNotYetMadeMakesItAndSavesThere) {
  const fs::path made = dataFolder;
  dataFolder = made / "not" / "yet";
  GameData& data = Start();
  data.SavePlayerCoin(77);
  EXPECT_EQ(JsonIn(SavePath()).at("player_coin"), 77);
  EXPECT_TRUE(data.TakeProgressNotice().empty());
  // The message is evaluated only when the check fails, and then there is a first line to show.
  EXPECT_TRUE(logged.empty()) << logged.front();
  // The engine working in the nested folder is let go first, and only then does dataFolder return
  // to the folder the fixture made.
  engine.reset();
  dataFolder = made;
}

TEST_F(GameDataTest, ALockFileThatCannotBeTakenIsSaidOnceAndProgressIsStillKept) {
  // Something other than a file where the lock goes: no other game holds the folder, so the
  // player's progress is kept as ever; the lock file is neither followed nor waited on.
  const fs::path lock = dataFolder / "crumbleway.lock";
  const fs::path elsewhere = dataFolder / "elsewhere";
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  // The link case plants a second file holding "keep", so the loop can tell afterwards whether
  // anything was written through the link.
  const Case cases[] = {
      {"a folder", [&] { fs::create_directory(lock); }},
      {"a link to another file", [&] { Put(elsewhere.string(), "keep"); fs::create_symlink(elsewhere, lock); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The running engine is let go before its folder is emptied and the lock path planted, so that
    // the next start is the one to meet the obstacle. Emptying the folder also removes what the
    // previous case planted.
    engine.reset();
    for (const auto& entry : fs::directory_iterator(dataFolder)) fs::remove_all(entry.path());
    c.plant();
    logged.clear();
    GameData& data = Start();
    data.SavePlayerCoin(77);
    // Exactly one line is expected from both the start and the save after it, which is the "said
    // once" of the test's name. This is an ASSERT because the lines below index logged[0].
    ASSERT_EQ(logged.size(), 1u) << (logged.empty() ? "nothing said" : logged.back());
    EXPECT_NE(logged[0].find(lock.string()), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("a second game on it would not be stopped"), std::string::npos) << logged[0];
    EXPECT_NE(TextIn(SavePath()).find("\"player_coin\":77,"), std::string::npos) << TextIn(SavePath());
    EXPECT_TRUE(data.TakeProgressNotice().empty()) << "the player is not told of another game";
    // A further start reads 77 back, so the value really is on disk and the obstacle at the lock
    // path does not stop reading either.
    EXPECT_EQ(Start().playerCoin, 77);
    if (fs::exists(elsewhere)) {
      EXPECT_EQ(Bytes(elsewhere.string()), "keep");
    }
  }
}

TEST_F(GameDataTest, TheFileHoldsTheKeysInTheirOrderWithoutWhitespace) {
  GameData& data = Start();
  data.SaveTogether([&] {
    data.SavePlayerCoin(120);
    data.SaveOpendedLevel(2);
    for (auto save : {&GameData::SaveSingleBreaker, &GameData::SaveRowBreaker, &GameData::SaveColumnBreaker,
                      &GameData::SaveRainbowBreaker, &GameData::SaveOvenBreaker})
      (data.*save)(3);
    data.SaveBeginFiveMoves(1);
    data.SaveBeginRainbow(1);
    data.SaveBeginBombBreaker(1);
    data.SaveLevelStatistics(1, 900, 2);
  });
  const std::string expected =
      R"({"player_coin":120,"opened_level":2,"single_breaker":3,"row_breaker":3,"column_breaker":3,)"
      R"("rainbow_breaker":3,"oven_breaker":3,"begin_five_moves":1,"begin_rainbow":1,"begin_bomb_breaker":1,)"
      R"("level_statistics":[{"level_number":1,"level_score":900,"level_star":2}]})";
  EXPECT_EQ(TextIn(SavePath()), expected);
  EXPECT_EQ(Bytes(SavePath()), WriteStringContainer(expected)) << "the file is the container and nothing else";
}

// INT_MAX and 0 cover both ends of what a stock or the coins may hold, and the other values all
// differ, so two keys swapped in writing or reading would show.
TEST_F(GameDataTest, EveryValueComesBackAfterARestart) {
  GameData& data = Start();
  data.SaveTogether([&] {
    data.SavePlayerCoin(INT_MAX);
    data.SaveOpendedLevel(42);
    data.SaveSingleBreaker(0);
    data.SaveRowBreaker(INT_MAX);
    data.SaveColumnBreaker(5);
    data.SaveRainbowBreaker(6);
    data.SaveOvenBreaker(7);
    data.SaveBeginFiveMoves(8);
    data.SaveBeginRainbow(9);
    data.SaveBeginBombBreaker(10);
  });
  data.SaveLevelStatistics(5, 1200, 3);
  data.SaveLevelStatistics(2, 800, 1);
  // No points and no stars still make a record: the file is expected to hold three, in the order
  // 5, 2, 9, not sorted by level.
  data.SaveLevelStatistics(9, 0, 0);
  const GameDataFields before = Fields(data);
  const std::string text = data.PrepareGameData();

  GameData& again = Start();
  EXPECT_EQ(Fields(again), before);
  EXPECT_EQ(again.PrepareGameData(), text);
  EXPECT_EQ(again.GetLevelScore(5), 1200);
  EXPECT_EQ(again.GetLevelStar(2), 1);
  const Json saved = JsonIn(SavePath());
  ASSERT_EQ(saved.at("level_statistics").size(), 3u);
  EXPECT_EQ(saved.at("level_statistics")[0].at("level_number"), 5) << "records stay in the order first saved";
  EXPECT_EQ(saved.at("level_statistics")[2].at("level_number"), 9);
}

// These are tolerated forms, not damage: an opened level of 0 or -4 becomes 1 and "12" in quotes
// becomes 12, and the player gets no notice. The stars read back as 2 show that the planted save
// was used and not a new player's values.
TEST_F(GameDataTest, LoadingTurnsTextDigitsIntoNumbersAndLiftsTheOpenedLevelToOne) {
  struct Case {
    std::string text;
    std::function<void(const GameData&)> check;
  };
  const Case cases[] = {
      {With(kSaved, R"("opened_level":7)", R"("opened_level":0)"),
       [](const GameData& d) { EXPECT_EQ(d.openedLevel, 1); }},
      {With(kSaved, R"("opened_level":7)", R"("opened_level":-4)"),
       [](const GameData& d) { EXPECT_EQ(d.openedLevel, 1); }},
      {With(kSaved, R"("player_coin":4321)", R"("player_coin":"12")"),
       [](const GameData& d) { EXPECT_EQ(d.playerCoin, 12); }},
      {With(kSaved, R"("level_score":900)", R"("level_score":"1900")"),
       [](const GameData& d) { EXPECT_EQ(d.GetLevelScore(1), 1900); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The save made in the previous case leaves a backup behind. Removing it means a planted file
    // that fails to load cannot be covered by older values.
    fs::remove(BackupPath());
    Put(SavePath(), WriteStringContainer(c.text));
    GameData& data = Start();
    c.check(data);
    EXPECT_EQ(data.GetLevelStar(1), 2);
    EXPECT_TRUE(data.TakeProgressNotice().empty());
    data.SavePlayerCoin(data.playerCoin + 1);
    const std::string saved = TextIn(SavePath());
    // The key with its quotes and colon is 14 characters, so the search starts at the value. The
    // next quote must be the one opening "opened_level"; had the coins been written as "13" in
    // quotes, a quote would turn up earlier.
    EXPECT_EQ(saved.find('"', saved.find("\"player_coin\":") + 14), saved.find("\"opened_level\""))
        << "numbers are written as numbers: " << saved;
    EXPECT_EQ(JsonIn(SavePath()).at("opened_level").get<int>(), data.openedLevel);
  }
}

// The record is changed in place: its score goes from 900 to 950 while its keys keep the unusual
// order of the planted file, with the stars first.
TEST_F(GameDataTest, ARecordReadFromTheFileKeepsItsKeyOrder) {
  Put(SavePath(), WriteStringContainer(With(kSaved, R"({"level_number":1,"level_score":900,"level_star":2})",
                                            R"({"level_star":2,"level_number":1,"level_score":900})")));
  GameData& data = Start();
  data.SaveLevelStatistics(1, 950, 2);
  EXPECT_NE(TextIn(SavePath()).find(R"({"level_star":2,"level_number":1,"level_score":950})"), std::string::npos)
      << TextIn(SavePath());
}

// Score and stars are each kept at their own maximum and may come from different plays: {500, 3}
// followed by {900, 1} ends as 900 points with 3 stars.
TEST_F(GameDataTest, ALevelKeepsItsBestScoreAndItsMostStarsApart) {
  struct Play {
    int score, star;
  };
  struct Case {
    const char* what;
    std::vector<Play> plays;
    int score, star;
  };
  const Case cases[] = {
      {"a replay with a lower score keeps the best of both", {{1000, 2}, {500, 1}}, 1000, 2},
      {"a higher score with fewer stars keeps the stars", {{500, 3}, {900, 1}}, 900, 3},
      {"more stars with a lower score keeps the score", {{500, 1}, {400, 3}}, 500, 3},
      {"an equal replay changes nothing", {{700, 2}, {700, 2}}, 700, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files must go, since the backup would restore a deleted save. Otherwise the 1000 points
    // of the first case would outlast the 900 expected in the second.
    for (const fs::path& file : {fs::path(SavePath()), fs::path(BackupPath())}) fs::remove(file);
    GameData& data = Start();
    for (const Play& play : c.plays) data.SaveLevelStatistics(4, play.score, play.star);
    const GameData& again = Start();
    EXPECT_EQ(again.GetLevelScore(4), c.score);
    EXPECT_EQ(again.GetLevelStar(4), c.star);
    EXPECT_EQ(again.levelStatistics.size(), 1u);
    EXPECT_EQ(again.GetLevelScore(5), 0) << "a level with no record";
    EXPECT_EQ(again.GetLevelStar(5), 0);
  }
}

// Starts from kSaved, whose values differ from one another, so any other value that was reset or
// dropped shows in the dumps once the coins are taken out of both.
TEST_F(GameDataTest, SavingTheCoinsChangesOnlyTheCoinsInTheFile) {
  Put(SavePath(), WriteStringContainer(kSaved));
  GameData& data = Start();
  Json before = JsonIn(SavePath());
  data.SavePlayerCoin(77);
  Json after = JsonIn(SavePath());
  EXPECT_EQ(after.at("player_coin"), 77);
  before.erase("player_coin");
  after.erase("player_coin");
  EXPECT_EQ(after.dump(), before.dump());
}

TEST_F(GameDataTest, ChangesMadeTogetherReachTheFileInOneSave) {
  GameData& data = Start();
  const int coins = data.playerCoin;
  const int rows = data.rowBreaker;
  data.SaveTogether([&] {
    data.SavePlayerCoin(coins - 40);
    // The inner group ends here while the outer one is still open, so its end must not trigger a
    // write. The two checks that follow read the file at just that moment.
    data.SaveTogether([&] { data.SaveRowBreaker(rows + 3); });
    EXPECT_EQ(JsonIn(SavePath()).at("player_coin"), coins) << "nothing is written before the whole change is made";
    EXPECT_EQ(JsonIn(SavePath()).at("row_breaker"), rows);
  });
  const Json saved = JsonIn(SavePath());
  EXPECT_EQ(saved.at("player_coin"), coins - 40);
  EXPECT_EQ(saved.at("row_breaker"), rows + 3);
}

// ---------------------------------------------------------------------------------------------
// Damaged saves

TEST_F(GameDataTest, ADamagedSaveFallsBackToTheBackupElseStartsAfreshAndIsKept) {
  const std::string good = WriteStringContainer(kSaved);
  // Cut right before the length so that a case can supply its own. A length has seven bits a byte,
  // lowest first, with the top bit meaning that more follows: ff ff ff ff 07 gives 2147483647, far
  // more than the text behind it, while five bytes with the top bit set run past the longest form
  // allowed.
  const std::string head = good.substr(0, 22);  // stream header and string record, up to the length
  struct Case {
    const char* what;
    std::string bytes;
    const char* why;  // part of the logged reason
  };
  // Each case breaks one layer: the container, its encoding, the JSON, or one value. 4294967296 is
  // 2^32 and would turn into 0 if merely cut to 32 bits. The byte c3 opens a two-byte UTF-8
  // character that 28 cannot finish. ManyKeys adds 60000 keys to the 11 of kSaved, hence 60011.
  // The long note lands in the level record, and its 400 bytes of slack keep the whole file just
  // under 16 MiB.
  const Case cases[] = {
      {"an empty file", "", "is empty"},
      {"cut in half", good.substr(0, good.size() / 2), "only"},
      {"cut before its end mark", good.substr(0, good.size() - 1), "ends without"},
      {"another record than a string", With(good, std::string(1, '\x06'), std::string(1, '\x05')), "type 0x05"},
      {"a string that is not the root", With(good, std::string("\x06\x01", 2), std::string("\x06\x02", 2)),
       "not the root id"},
      {"a length prefix claiming 2 GB", head + "\xff\xff\xff\xff\x07" + kSaved + "\x0b", "2147483647 bytes"},
      {"a length prefix of six bytes", head + "\xff\xff\xff\xff\xff\x01" + kSaved + "\x0b", "five bytes"},
      {"bytes after the end", good + "x", "after its end"},
      {"text that is not UTF-8", WriteStringContainer(With(kSaved, "{", "{\"note\":\"\xc3\x28\",")), "UTF-8"},
      {"text that is not JSON", WriteStringContainer(std::string(kSaved).substr(0, 40)), "not JSON"},
      {"JSON that is not an object", WriteStringContainer("[4321,7]"), "not an object"},
      {"a missing key", WriteStringContainer(With(kSaved, R"("row_breaker":12,)", "")), "no \"row_breaker\""},
      {"a fraction", WriteStringContainer(With(kSaved, "4321", "43.5")), "\"player_coin\" is 43.5"},
      {"a whole number written as a fraction", WriteStringContainer(With(kSaved, "4321", "4321.0")), "player_coin"},
      {"true", WriteStringContainer(With(kSaved, "4321", "true")), "player_coin"},
      {"a number beyond 32 bits", WriteStringContainer(With(kSaved, "4321", "4294967296")), "player_coin"},
      {"text that is not digits", WriteStringContainer(With(kSaved, "4321", "\"12a\"")), "player_coin"},
      {"records that are not a list",
       WriteStringContainer(With(kSaved, R"([{"level_number":1,"level_score":900,"level_star":2}])", "{}")),
       "not a list"},
      {"a record without its stars", WriteStringContainer(With(kSaved, R"(,"level_star":2)", "")), "\"level_star\""},
      {"nesting far too deep",
       WriteStringContainer(With(kSaved, "\"level_statistics\":[",
                                 "\"level_statistics\":[" + std::string(20000, '[') + std::string(20000, ']') + ",")),
       "deeper"},
      {"60,000 keys", WriteStringContainer(With(kSaved, "{", "{" + ManyKeys(60000) + ",")), "an object of 60011 keys"},
      {"16 MiB", WriteStringContainer(With(kSaved, "}", ",\"note\":\"" + std::string((16 << 20) - 400, 'x') + "\"}")),
       "more than a save of every level"},
  };
  for (const bool withBackup : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (withBackup ? ", with a backup" : ", no backup"));
      // The folder is emptied for each case because exactly one set-aside file is expected below,
      // and a backup from the case before would change the outcome of the runs without one.
      for (const auto& entry : fs::directory_iterator(dataFolder)) fs::remove_all(entry.path());
      logged.clear();
      Put(SavePath(), c.bytes);
      if (withBackup) Put(BackupPath(), good);

      const auto started = std::chrono::steady_clock::now();
      GameData& data = Start();
      EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 2.0)
          << "a large file is refused at once, never read in quadratic time";
      // Without a backup the values must be a new player's. With one they must be those of kSaved,
      // read here by the same parser the game's data comes with, so the two expectations cannot be
      // confused.
      GameDataFields expected = NewPlayer();
      std::string fault;
      if (withBackup) {
        ASSERT_TRUE(ReadGameDataJson(kSaved, expected, fault)) << fault;
      }
      EXPECT_EQ(Fields(data), expected);
      EXPECT_TRUE(LoggedWith(SavePath(), c.why)) << "logged: " << (logged.empty() ? "" : logged.front());

      const std::vector<fs::path> aside = SetAside(Configure::game_data);
      ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept";
      EXPECT_EQ(Bytes(aside[0].string()), c.bytes);
      // The start itself has already written a good file in place of the damaged one, with no save
      // asked for. That is why the further start at the end of the loop has nothing to tell the
      // player.
      EXPECT_EQ(JsonIn(SavePath()).dump(), Json::parse(data.PrepareGameData()).dump()) << "a readable file again";

      EXPECT_FALSE(data.TakeProgressNotice().empty()) << "the player is told";
      EXPECT_TRUE(data.TakeProgressNotice().empty()) << "once";
      EXPECT_TRUE(Start().TakeProgressNotice().empty()) << "and not again at the next start";
    }
  }
}

TEST_F(GameDataTest, AValueNoGameWritesIsDamageOfThatValueOrRecordAloneAndTheFileAsItWasIsKept) {
  // Two records, so that one left out shows the other kept.
  const std::string saved = With(kSaved, R"(,"level_star":2}])",
                                 R"(,"level_star":2},{"level_number":2,"level_score":500,"level_star":1}])");
  const auto levelOne = [](const GameData& d) { return std::pair(d.GetLevelScore(1), d.GetLevelStar(1)); };
  struct Case {
    const char* what;
    std::string from, to;
    std::function<void(const GameData&)> check;
  };
  // A record with one impossible part is dropped whole, so level 1 reads as never played, with 0
  // points and 0 stars, and only the record of level 2 remains.
  const auto recordOneLeftOut = [&](const GameData& d) {
    EXPECT_EQ(levelOne(d), std::pair(0, 0));
    EXPECT_EQ(d.levelStatistics.size(), 1u);
  };
  // Single values are brought back to the nearest limit instead: coins of -2147483648 and a row
  // stock of "-5" become 0, and an opened level of 2147483647 becomes maxLevel. Unlike an opened
  // level of 0 or below, these count as damage and the player is told.
  const Case cases[] = {
      {"stars past any count", R"("level_star":2})", R"("level_star":2147483647})", recordOneLeftOut},
      {"99 stars", R"("level_star":2})", R"("level_star":99})", recordOneLeftOut},
      {"stars below none", R"("level_star":2})", R"("level_star":-1})", recordOneLeftOut},
      {"a negative score", R"("level_score":900)", R"("level_score":-900)", recordOneLeftOut},
      {"level 0", R"("level_number":1,)", R"("level_number":0,)", recordOneLeftOut},
      {"a level past 9999", R"("level_number":1,)", R"("level_number":10000,)", recordOneLeftOut},
      {"a second record of a level", R"("level_number":2,)", R"("level_number":1,)",
       [&](const GameData& d) {
         EXPECT_EQ(levelOne(d), std::pair(900, 2)) << "the first record of the level stands";
         EXPECT_EQ(d.levelStatistics.size(), 1u);
       }},
      {"coins of -2^31", R"("player_coin":4321)", R"("player_coin":-2147483648)",
       [](const GameData& d) { EXPECT_EQ(d.playerCoin, 0); }},
      {"a negative stock", R"("row_breaker":12)", R"("row_breaker":"-5")",
       [](const GameData& d) { EXPECT_EQ(d.rowBreaker, 0); }},
      {"a level opened past the last", R"("opened_level":7)", R"("opened_level":2147483647)",
       [](const GameData& d) { EXPECT_EQ(d.openedLevel, Configure::instance->maxLevel); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(dataFolder)) fs::remove_all(entry.path());
    logged.clear();
    const std::string bytes = WriteStringContainer(With(saved, c.from, c.to));
    Put(SavePath(), bytes);

    GameData& data = Start();
    c.check(data);
    // The coins must be untouched unless the case is about the coins themselves.
    if (c.from.find("player_coin") == std::string::npos) {
      EXPECT_EQ(data.playerCoin, 4321) << "the rest stands";
    }
    // Only the duplicate case alters the second record; in the others, level 2 keeping its star
    // shows that the damage stayed confined to one record.
    if (c.from.find("level_number\":2") == std::string::npos) {
      EXPECT_EQ(data.GetLevelStar(2), 1) << "the other record stands";
    }
    EXPECT_TRUE(LoggedWith(SavePath(), "never writes")) << (logged.empty() ? "" : logged.front());
    EXPECT_FALSE(data.TakeProgressNotice().empty()) << "the player is told";

    const std::vector<fs::path> aside = SetAside(Configure::game_data);
    ASSERT_EQ(aside.size(), 1u) << "the file as it was is kept";
    EXPECT_EQ(Bytes(aside[0].string()), bytes);

    // The file now holds what was read, and reads without a word.
    const GameDataFields read = Fields(data);
    GameData& again = Start();
    EXPECT_EQ(Fields(again), read);
    EXPECT_TRUE(again.TakeProgressNotice().empty()) << "said once";
    EXPECT_EQ(SetAside(Configure::game_data).size(), 1u);
  }
}

// The two files fail at different layers: "torn" is no container at all, while "{}" is a proper
// container whose object lacks the first key. Each must be logged with its own reason and set
// aside under its own name.
TEST_F(GameDataTest, WhenTheBackupIsDamagedTooBothAreKeptAndTheGameStartsAfresh) {
  Put(SavePath(), "torn");
  Put(BackupPath(), WriteStringContainer("{}"));
  GameData& data = Start();
  EXPECT_EQ(Fields(data), NewPlayer());
  EXPECT_TRUE(LoggedWith(SavePath(), "stream header"));
  EXPECT_TRUE(LoggedWith(BackupPath(), "no \"player_coin\""));
  EXPECT_EQ(SetAside(Configure::game_data).size(), 1u);
  EXPECT_EQ(SetAside(Configure::game_data + ".bak").size(), 1u);
  EXPECT_FALSE(data.TakeProgressNotice().empty());
}

// A save first moves the current contents into the backup and then writes the new ones, so after
// 100 and 200 the backup is one step behind. A missing save is handled more quietly than a damaged
// one: the restore is logged, but the player gets no notice.
TEST_F(GameDataTest, TheBackupHoldsThePreviousSaveAndRestoresIt) {
  GameData& data = Start();
  data.SavePlayerCoin(100);
  data.SavePlayerCoin(200);
  EXPECT_EQ(JsonIn(SavePath()).at("player_coin"), 200);
  EXPECT_EQ(JsonIn(BackupPath()).at("player_coin"), 100);

  // Gone without a trace (a cleaner, a player): the backup is taken quietly.
  fs::remove(SavePath());
  GameData& restored = Start();
  EXPECT_EQ(restored.playerCoin, 100);
  EXPECT_TRUE(restored.TakeProgressNotice().empty());
  EXPECT_EQ(JsonIn(SavePath()).at("player_coin"), 100) << "the file is written again at once";
  EXPECT_TRUE(LoggedWith(BackupPath(), "restored"));
}

// A save that exists but cannot be opened may be perfectly good, so the game must neither set it
// aside nor write over it. It plays on with the backup's values or a new player's, and changes
// stay in memory.
TEST_F(GameDataTest, ASaveThisUserMayNotReadIsLeftAloneAndNeverSavedOver) {
  const std::string theirs = WriteStringContainer(kSaved);
  // The player may not pass through the folder the clone lies in (root's home, mode 700): the
  // tuning it reads is copied into a folder of the test's own, open to it.
  const fs::path assets = MakeTempFolder("crumbleway-assets");
  fs::create_directories(assets / "config");
  fs::copy_file(fs::path(assetFolder) / Configure::tuningFile, assets / Configure::tuningFile);
  for (const fs::path& folder : {assets, assets / "config"})
    fs::permissions(folder, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(assets / Configure::tuningFile, fs::perms::others_read, fs::perm_options::add);
  assetFolder = assets.string();
  for (const bool withBackup : {false, true}) {
    SCOPED_TRACE(withBackup ? "with a readable backup" : "no backup");
    for (const auto& entry : fs::directory_iterator(dataFolder)) fs::remove_all(entry.path());
    logged.clear();
    Put(SavePath(), theirs);
    fs::permissions(SavePath(), fs::perms::owner_read | fs::perms::owner_write);
    // The backup holds 99 coins where the unreadable save holds 4321, so the coins seen by the
    // game tell which file they came from.
    if (withBackup) Put(BackupPath(), WriteStringContainer(With(kSaved, "4321", "99")));
    fs::permissions(dataFolder, fs::perms::all);  // the folder itself is open to the player

    {
      // The change of user lasts for this block. The checks after it read a file that only its
      // owner may open, so they have to run once the block has ended.
      AsOrdinaryUser player;
      ASSERT_TRUE(player.Active());
      GameData& data = Start();
      EXPECT_EQ(data.playerCoin, withBackup ? 99 : NewPlayer().playerCoin);
      EXPECT_FALSE(data.TakeProgressNotice().empty()) << "the player is told";
      data.SavePlayerCoin(5);
      EXPECT_EQ(data.playerCoin, 5) << "the game plays on";
    }
    EXPECT_TRUE(LoggedWith(SavePath(), "permission denied"));
    EXPECT_EQ(Bytes(SavePath()), theirs) << "never saved over";
    EXPECT_TRUE(SetAside(Configure::game_data).empty()) << "not damage: nothing set aside";
  }
  // With an error code given, a clean-up that fails is ignored and does not throw out of the test.
  std::error_code ignored;
  fs::remove_all(assets, ignored);
}

// ---------------------------------------------------------------------------------------------
// Failed writes and crashes

TEST_F(GameDataTest, AWriteThatFailsAtAnyStepLeavesTheLastSaveReadable) {
  using engine::WriteFault;
  using engine::WriteStep;
  for (const int failing : {0, 1}) {  // a save writes the backup first, then the file
    for (const WriteStep step : {WriteStep::OPEN, WriteStep::WRITE, WriteStep::SYNC, WriteStep::RENAME}) {
      SCOPED_TRACE(testing::Message() << (failing == 0 ? "the backup" : "the file") << " fails at step "
                                      << static_cast<int>(step));
      for (const auto& entry : fs::directory_iterator(dataFolder)) fs::remove_all(entry.path());
      GameData& data = Start();
      data.SavePlayerCoin(100);
      data.SavePlayerCoin(200);
      // Starts at -1 so that the first OPEN makes it 0, the backup, and the second makes it 1, the
      // file. The later steps of a write keep the number set by its OPEN, which lets the hook fail
      // one chosen step of one chosen file.
      int writes = -1;
      engine::SetWriteFaultForTesting([&](WriteStep at) {
        if (at == WriteStep::OPEN) ++writes;
        return writes == failing && at == step ? WriteFault::FAIL : WriteFault::NONE;
      });
      data.SavePlayerCoin(300);
      // Cleared before the restart, so that the next start runs with ordinary writes and shows
      // only what the failed save left behind.
      engine::SetWriteFaultForTesting({});
      EXPECT_EQ(writes, 1) << "both files were written to";

      GameData& again = Start();
      // A failed backup does not hold up the save itself, so 300 arrives. When the file's own
      // write fails, the previous 200 must still be there, whole and without any notice.
      EXPECT_EQ(again.playerCoin, failing == 0 ? 300 : 200);
      EXPECT_TRUE(again.TakeProgressNotice().empty());
      EXPECT_TRUE(SetAside(Configure::game_data).empty());
    }
  }
}

TEST_F(GameDataTest, KilledAtRandomWhileSavingTheGameStartsWithTheOldOrTheNewProgress) {
  int durable = Start().playerCoin;  // the last value known to have reached the file
  // The seed is fixed, so the sequence of pauses repeats from run to run; where in a save the kill
  // lands still depends on the machine.
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> pauseMicroseconds(0, 5000);
  for (int round = 0; round < 200; ++round) {
    // The child reports finished saves through this pipe. What it has written stays readable after
    // it is killed, so the parent can learn the last report afterwards.
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The game saving as fast as it can, saying after each save that it is done.
      close(acks[0]);
      // The child goes on with the game it inherited through fork. The coins rise by exactly one
      // with each save, so the number found later tells which save was the last to reach the file.
      for (int coin = durable + 1; coin < durable + 1000000; ++coin) {
        GameData::instance->SavePlayerCoin(coin);
        // Reported only after the save has returned, so a number in the pipe stands for a finished
        // save. An int is far below the size up to which pipe writes are atomic, so the reader
        // never gets half of one.
        if (write(acks[1], &coin, sizeof coin) != static_cast<ssize_t>(sizeof coin)) _exit(1);
      }
      // _exit ends the child without running the test framework's or the engine's clean-up, which
      // belongs to the parent.
      _exit(0);
    }
    // The parent gives up its own write end; otherwise the read loop below would never see the end
    // of the pipe and would wait forever.
    close(acks[1]);
    usleep(static_cast<useconds_t>(pauseMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Being ended by a signal shows that the kill struck while the child was still saving. A child
    // that left through _exit would make the round prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the saver stopped on its own";
    // If the child was killed before its first report, the value from the round before still has
    // to hold.
    int acked = durable;
    for (int coin = 0; read(acks[0], &coin, sizeof coin) == static_cast<ssize_t>(sizeof coin);) acked = coin;
    close(acks[0]);

    GameData& data = Start();
    // With reports up to 12, the file must hold 12 or 13: save 13 may have been finished or cut
    // short when the kill came before its report. Less than 12 means a finished save was undone.
    ASSERT_GE(data.playerCoin, acked) << "round " << round << ": a finished save was lost";
    ASSERT_LE(data.playerCoin, acked + 1) << "round " << round << ": more than the save in flight";
    ASSERT_TRUE(data.TakeProgressNotice().empty()) << "round " << round << ": a crash looked like damage";
    durable = data.playerCoin;
  }
}

// ---------------------------------------------------------------------------------------------
// The headless game keeps its progress where it is told

// Level 3 on its last move: the swipe (2, 1) up scores 30, two stars.
LevelPicture WonInOneMove() {
  LevelPicture picture = OneRunBoard();
  // The 30 points reach score2Star exactly and stay below the 60 of score3Star, which makes two
  // stars.
  picture.moves = 1;
  picture.targets.clear();
  picture.level = 3;
  picture.score1Star = 10;
  picture.score2Star = 30;
  picture.score3Star = 60;
  return picture;
}

class ProgressInPlay : public GameFixture {};

TEST_F(ProgressInPlay, AWonLevelIsInTheDataFolderAtTheNextStart) {
  Open(WonInOneMove());
  // The opened level is put at 3 before the swipe, so the 4 found after the restart comes from the
  // win. The coins are noted next as the base for the bonus.
  GameData::instance->SaveOpendedLevel(3);
  const int coins = GameData::instance->playerCoin;
  Swipe(2, 1, SWAP_DIRECTION::TOP);
  ASSERT_EQ(board().state, GAME_STATE::OPENING_POPUP);

  // The restart comes while the result popup is still opening, so score, stars, next level and
  // bonus must have reached the file by then and not when the popup is closed.
  Restart();
  ASSERT_TRUE(EnsureAppObjects());
  const GameData& data = *GameData::instance;
  EXPECT_EQ(data.GetLevelScore(3), 30);
  EXPECT_EQ(data.GetLevelStar(3), 2);
  EXPECT_EQ(data.openedLevel, 4);
  EXPECT_EQ(data.playerCoin, coins + Configure::instance->bonus2Star);
}

// A second game started on the data folder of a running one, as by a second launch: on a thread
// of its own, with an engine of its own.
class SecondGame {
 public:
  // Does not return until the second game has started, so the caller knows that both games are
  // open on the folder from here on.
  explicit SecondGame(const fs::path& dataFolder) : thread_([this, dataFolder] { Run(dataFolder); }) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return stage_ == Stage::STARTED; });
  }
  ~SecondGame() { Finish(); }

  // What the second player does once the first has played: a level won, coins spent.
  void Play() {
    Advance(Stage::PLAY);
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return stage_ == Stage::PLAYED; });
  }
  void Finish() {
    // Finish() may be called by the test and again by the destructor; once the thread is joined,
    // the second call does nothing.
    if (!thread_.joinable()) return;
    Advance(Stage::FINISH);
    thread_.join();
  }

  std::string notice;  // what the second player was told

 private:
  // The order of the values matters, because Await() lets a thread through at the stage it names
  // or any later one.
  enum class Stage { STARTING, STARTED, PLAY, PLAYED, FINISH };

  void Run(const fs::path& dataFolder) {
    engine::HeadlessBackend backend;
    engine::Engine engine(backend, engine::EngineOptions{2, dataFolder.string()});
    EnsureAppObjects();
    Advance(Stage::STARTED);
    Await(Stage::PLAY);
    // Finish() without Play() jumps straight to FINISH, which also ends the wait for PLAY. The
    // thread then leaves without playing, so the join in Finish() does not hang.
    if (stage_ == Stage::FINISH) return;
    GameData& data = *GameData::instance;
    data.SaveLevelStatistics(1, 700, 3);
    data.SaveOpendedLevel(2);
    data.SavePlayerCoin(1);
    // Tries a save other than the GameData ones too; the test compares prefs.json as well as the
    // progress file.
    Configure::instance->SaveLifeInfo();
    notice = data.TakeProgressNotice();
    Advance(Stage::PLAYED);
    // Keeps this engine alive until the test says otherwise, so it decides when the second game
    // shuts down.
    Await(Stage::FINISH);
  }

  void Advance(Stage stage) {
    {
      // The stage changes under the lock so that a thread between testing its condition and
      // falling asleep cannot miss the notification.
      const std::lock_guard<std::mutex> lock(mutex_);
      stage_ = stage;
    }
    changed_.notify_all();
  }
  void Await(Stage stage) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this, stage] { return stage_ >= stage; });
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  Stage stage_ = Stage::STARTING;
  // Declared last so that the mutex, the condition variable and the stage are ready before the
  // thread that uses them starts running.
  std::thread thread_;
};

TEST_F(ProgressInPlay, ASecondGameOnTheSameDataFolderLeavesTheFirstOnesProgressAlone) {
  std::vector<std::string> problems;
  // Ordinary INFO lines are left out, so the single problem expected below is the refusal of the
  // second game and nothing else.
  engine::SetLogSinkForTesting([&](engine::LogLevel level, std::string_view text) {
    if (level != engine::LogLevel::INFO) problems.emplace_back(text);
  });
  Open(WonInOneMove());
  GameData::instance->SaveOpendedLevel(3);
  SecondGame second(dataFolder);

  // The first player wins level 3 while the second game is open; then the second one plays.
  const int coins = GameData::instance->playerCoin;
  Swipe(2, 1, SWAP_DIRECTION::TOP);
  ASSERT_EQ(board().state, GAME_STATE::OPENING_POPUP);
  // Both copies are taken after the first player's win and before the second player's turn, so any
  // difference found later is the second game's doing.
  const std::string saved = engine::ReadFile((dataFolder / Configure::game_data).string()).value_or("(none)");
  const std::string prefsBefore = engine::ReadFile((dataFolder / "prefs.json").string()).value_or("(none)");
  second.Play();
  // Waits for the second engine to shut down, so anything it might write on closing is covered by
  // the comparisons, and its notice can be read without a lock.
  second.Finish();
  engine::SetLogSinkForTesting({});

  EXPECT_EQ(engine::ReadFile((dataFolder / Configure::game_data).string()).value_or("(none)"), saved)
      << "the second game wrote over the first one's save";
  EXPECT_EQ(engine::ReadFile((dataFolder / "prefs.json").string()).value_or("(none)"), prefsBefore);
  ASSERT_EQ(problems.size(), 1u) << "the second game says once why it keeps nothing";
  EXPECT_NE(problems[0].find(dataFolder.string() + ": it is in use by another game"), std::string::npos) << problems[0];
  EXPECT_NE(second.notice.find("Another Crumbleway game is using this save"), std::string::npos) << second.notice;

  Relaunch();
  const GameData& data = *GameData::instance;
  EXPECT_EQ(data.GetLevelStar(3), 2);
  EXPECT_EQ(data.openedLevel, 4);
  EXPECT_EQ(data.playerCoin, coins + Configure::instance->bonus2Star);
  // Only the second game played level 1, so a star there would mean that its progress had got into
  // the shared save.
  EXPECT_EQ(data.GetLevelStar(1), 0) << "the second game's win was never saved";
}

// A write that fails at any point of the end-of-level save leaves the level's results all kept
// or all lost at the next start, never the stars without the next level or the bonus.
class WinSavedWhole : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(WinSavedWhole, AFailedWriteKeepsAllOfAWinOrNoneOfIt) {
  Open(WonInOneMove());
  GameData::instance->SaveOpendedLevel(3);
  const int coins = GameData::instance->playerCoin;

  // Counts renames over the whole swipe, across all files written, and fails just the one whose
  // number is the test's parameter. The other steps go through, so the new contents are complete
  // but never take the old file's place.
  int renames = 0;
  const int failing = GetParam();
  engine::SetWriteFaultForTesting([&](engine::WriteStep step) {
    if (step != engine::WriteStep::RENAME) return engine::WriteFault::NONE;
    return ++renames == failing ? engine::WriteFault::FAIL : engine::WriteFault::NONE;
  });
  Swipe(2, 1, SWAP_DIRECTION::TOP);
  engine::SetWriteFaultForTesting({});
  ASSERT_EQ(board().state, GAME_STATE::OPENING_POPUP);

  Restart();
  ASSERT_TRUE(EnsureAppObjects());
  const GameData& data = *GameData::instance;
  // The stars decide which of the two outcomes is expected, and the rest must agree: 30 points,
  // level 4 and the bonus, or 0 points, level 3 and no bonus. A mixture means the win was spread
  // over separate saves.
  const bool kept = data.GetLevelStar(3) != 0;
  EXPECT_EQ(data.GetLevelScore(3), kept ? 30 : 0);
  EXPECT_EQ(data.openedLevel, kept ? 4 : 3);
  EXPECT_EQ(data.playerCoin, coins + (kept ? Configure::instance->bonus2Star : 0));
}

// Range leaves out its end, so renames 1 to 6 are failed in turn. A number higher than the renames
// a win makes lets them all through.
INSTANTIATE_TEST_SUITE_P(EachWrite, WinSavedWhole, ::testing::Range(1, 7));

// The data folder lies two levels below one that exists, so the run has to create it. Its standard
// output is captured to keep it out of the test log.
TEST(RandomMovesProgress, ASoakGivenADataFolderKeepsARealSaveThere) {
  const fs::path folder = MakeTempFolder("crumbleway-soak");
  const fs::path data = folder / "nested" / "data";
  testing::internal::CaptureStdout();
  const int exitCode = RunRandomMoves(999, 1, 20, data.string());
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(exitCode, 0);
  // A missing file is read as empty bytes, which the container reader reports as a fault, so the
  // ASSERT below prints a reason.
  const ContainerRead read = ReadStringContainer(engine::ReadFile((data / Configure::game_data).string()).value_or(""));
  ASSERT_TRUE(read.text) << read.fault;
  GameDataFields fields;
  std::string fault;
  EXPECT_TRUE(ReadGameDataJson(*read.text, fields, fault)) << fault;
  // The run is expected to leave the opened level at 1, and the file must parse by the same rules
  // as a player's save.
  EXPECT_EQ(fields.openedLevel, 1);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace testing_support
