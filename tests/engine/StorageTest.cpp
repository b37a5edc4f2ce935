/*
 * Exercises preferences, atomic writes, bounded reads, dates and the choice of data folder, mostly
 * against real files in a temporary directory. One fixture serves each group under an alias: it
 * makes the folder, collects log lines and finally clears the log, write fault and clock hooks. A
 * typical test puts a file into some state, calls the code, then compares the result, the names
 * left in the folder and the number of problems logged. Hooks and environment variables are shared
 * by the process, so these tests must not run on parallel threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <fstream>
#include <future>
#include <memory>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/Unprivileged.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct LoggedLine {
  LogLevel level;
  std::string text;
};

// A fresh folder, a captured log and no leftover test hooks for every test.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps test processes that run at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("crumbleway-storage-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    // The sink captures this fixture, so TearDown has to take it out before the fixture is
    // destroyed.
    SetLogSinkForTesting([this](LogLevel level, std::string_view text) { logged_.push_back({level, std::string(text)}); });
  }
  // An empty function drops a hook. The folder goes last, through the overload that fills an error
  // code, so trouble while cleaning up cannot throw out of the test.
  void TearDown() override {
    SetLogSinkForTesting({});
    SetWriteFaultForTesting({});
    DateTime::SetClockForTesting({});
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  [[nodiscard]] std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  // Lists files and folders alike. Directory iteration has no defined order, so the names are
  // sorted to let tests compare them with a literal list.
  [[nodiscard]] std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Counts every level except INFO, so a test can demand exactly one report, or none, whatever its
  // severity.
  [[nodiscard]] int ProblemsLogged() const {
    int count = 0;
    for (const LoggedLine& line : logged_) count += line.level != LogLevel::INFO ? 1 : 0;
    return count;
  }

  // Level and text have to match within the same line; a warning and an unrelated line holding the
  // text do not add up to a match.
  [[nodiscard]] bool Logged(LogLevel level, const std::string& part) const {
    for (const LoggedLine& line : logged_)
      if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
  }

  fs::path folder_;
  std::vector<LoggedLine> logged_;
};

// Uses the atomic writer itself, so call it only while no write fault is set. A failed ASSERT here
// returns from this helper and not from the calling test.
void WriteRaw(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
}

// A file of `size` bytes that takes no space on the disk.
void MakeSparseFile(const std::string& path, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path;
  // Growing an empty file this way leaves a hole that reads as zero bytes, which the test of the
  // largest allowed file relies on.
  EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
  ::close(fd);
}

// Things placed where a file is expected that a reader must refuse at once.
struct Hostile {
  const char* what;
  // Nothing may exist at the path beforehand: mkfifo and create_symlink both fail on a name that
  // is taken.
  std::function<void(const std::string& path)> make;
  // Compared in FilesTest only. The cases PrefsTest adds hold NONE, because there the bytes can be
  // read and it is their content that is refused.
  ReadFault fault;
  // FilesTest expects this to be the whole reason; PrefsTest looks for it as a part of the
  // warning.
  const char* why;
};

// Each case punishes a reader that opens first and asks later: a FIFO without a writer blocks a
// plain open, /dev/zero never reaches an end, and the sparse file is one byte past the bound.
std::vector<Hostile> HostileFiles() {
  return {
      {"a folder", [](const std::string& path) { fs::create_directories(path); }, ReadFault::NOT_REGULAR,
       "is a directory"},
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, ReadFault::NOT_REGULAR,
       "is not a regular file"},
      {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
       ReadFault::NOT_REGULAR, "is not a regular file"},
      {"a file past the bound", [](const std::string& path) { MakeSparseFile(path, kMaxReadBytes + 1); },
       ReadFault::TOO_LARGE, "is larger than 16 MiB"},
  };
}

// Runs `work`; a reader stuck on a FIFO with no writer fails the test instead of hanging it.
template <class Work>
auto WithoutBlocking(const std::string& path, Work work) {
  // The async policy forces a real thread. A deferred task would not start until get, and wait_for
  // would never report a timeout.
  auto done = std::async(std::launch::async, work);
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
    // This records the failure without returning, because both get and the future's destructor
    // wait for the thread, which must be released first.
    ADD_FAILURE() << "still waiting on " << path << " after 5 s";
    const int writer = ::open(path.c_str(), O_WRONLY);  // lets the stuck open and read finish
    if (writer >= 0) ::close(writer);
  }
  return done.get();
}

// Comparing bits tells -0.0f from 0.0f, which == calls equal. memcpy is the well-defined way to
// look at a float's bytes.
std::uint32_t BitsOf(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// ---------------------------------------------------------------------------------------------
// Preferences

using PrefsTest = StorageTest;

TEST_F(PrefsTest, ValuesOfEveryTypeSurviveARestart) {
  const std::vector<int> ints = {0, -1, INT_MIN, INT_MAX};
  // These are the values a text format loses most easily: fractions with no exact decimal form,
  // the sign of zero, the smallest denormal, and infinities, for which JSON has no number.
  const std::vector<float> floats = {0.1f,    1.0f / 3.0f, -0.0f, FLT_MIN,   std::numeric_limits<float>::denorm_min(),
                                     FLT_MAX, -1e-10f,     3.0f,  INFINITY, -INFINITY};
  // The last text needs its explicit length of 10, 3 + 1 + 6 bytes, or the string would end at the
  // NUL.
  const std::vector<std::string> texts = {"", "plain", "quote \" backslash \\ newline \n", "\xC3\xBC \xF0\x9F\x8D\xAA",
                                          std::string("nul\0inside", 10)};
  const std::string path = PathOf("prefs.json");
  {
    Prefs prefs(path);
    for (std::size_t i = 0; i < ints.size(); ++i) prefs.SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) prefs.SetFloat("float" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < texts.size(); ++i) prefs.SetString("text" + std::to_string(i), texts[i]);
    // NaN stays out of the list because only its being NaN is checked, not its exact bits.
    prefs.SetFloat("nan", NAN);
    // A second object on the same path sees only what the file holds. No file exists yet, and the
    // final count of zero problems shows that a missing one is no cause for a warning.
    EXPECT_FALSE(Prefs(path).HasKey("int0")) << "nothing reaches the file before Save";
    ASSERT_TRUE(prefs.Save());
  }
  const Prefs restarted(path);
  // The defaults 7, 7.0f and "?" are not among the saved values, so a lost key cannot pass as a
  // correct one.
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(restarted.GetInt("int" + std::to_string(i), 7), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(BitsOf(restarted.GetFloat("float" + std::to_string(i), 7.0f)), BitsOf(floats[i])) << floats[i];
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(restarted.GetString("text" + std::to_string(i), "?"), texts[i]);
  EXPECT_TRUE(std::isnan(restarted.GetFloat("nan", 7.0f)));
  EXPECT_EQ(ProblemsLogged(), 0);
}

TEST_F(PrefsTest, DeletionsSurviveARestart) {
  const std::string path = PathOf("prefs.json");
  {
    Prefs prefs(path);
    prefs.SetInt("kept", 1);
    prefs.SetInt("dropped", 2);
    ASSERT_TRUE(prefs.Save());
  }
  {
    // Each block loads the file afresh, so a deletion has to travel through the file and not just
    // through memory.
    Prefs prefs(path);
    prefs.DeleteKey("dropped");
    ASSERT_TRUE(prefs.Save());
  }
  {
    Prefs prefs(path);
    EXPECT_TRUE(prefs.HasKey("kept"));
    EXPECT_FALSE(prefs.HasKey("dropped"));
    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Save());
  }
  // After DeleteAll the save must replace the old content; merging with what the file held would
  // bring "kept" back.
  EXPECT_FALSE(Prefs(path).HasKey("kept"));
}

TEST_F(PrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
  Prefs prefs(PathOf("prefs.json"));
  prefs.SetInt("int", 5);
  prefs.SetFloat("float", 0.5f);
  // The text looks like a number on purpose: reading it as an int or a float must still give the
  // default, with no conversion.
  prefs.SetString("text", "12");

  EXPECT_EQ(prefs.GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetString("int", "def"), "def");
  EXPECT_EQ(prefs.GetInt("float", -1), -1);
  EXPECT_EQ(prefs.GetString("float", "def"), "def");
  EXPECT_EQ(prefs.GetInt("text", -1), -1);
  EXPECT_EQ(prefs.GetFloat("text", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetInt("missing", -1), -1);

  // A key has one type at a time. Setting it as a string must remove the int, or both getters
  // would find a value.
  prefs.SetString("int", "now a text");
  EXPECT_EQ(prefs.GetInt("int", -1), -1);
  EXPECT_EQ(prefs.GetString("int"), "now a text");
}

TEST_F(PrefsTest, DamagedFileIsReportedMovedAsideAndTreatedAsAbsent) {
  // Covers empty, cut short, binary, a wrong top level, a missing version, and sections or values
  // of the wrong type. The numbers are out of range: 3000000000 is above INT_MAX, 2147483647, and
  // 1e300 is far above FLT_MAX, about 3.4e38.
  const std::vector<std::string> damaged = {
      "",
      "{\"version\":1,\"ints\":{\"a\":",
      "\x89PNG\r\n\x1a\n",
      "[1, 2]",
      "{\"ints\":{\"a\":1}}",
      "{\"version\":1,\"ints\":[]}",
      "{\"version\":1,\"ints\":{\"a\":\"one\"}}",
      "{\"version\":1,\"ints\":{\"a\":1.5}}",
      "{\"version\":1,\"ints\":{\"a\":3000000000}}",
      "{\"version\":1,\"ints\":{\"a\":-3000000000}}",
      "{\"version\":1,\"floats\":{\"a\":1e300}}",
      "{\"version\":1,\"floats\":{\"a\":\"fast\"}}",
      "{\"version\":1,\"strings\":{\"a\":7}}",
  };
  const std::string path = PathOf("prefs.json");
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes);
    // The folder is rebuilt for each text so that the checks below can demand exactly one file and
    // one warning.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    logged_.clear();
    WriteRaw(path, bytes);

    Prefs prefs(path);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(ProblemsLogged(), 1);
    EXPECT_TRUE(Logged(LogLevel::WARNING, path));

    const std::vector<std::string> names = FileNames();
    ASSERT_EQ(names.size(), 1u);
    // rfind with position 0 tests for a prefix. What follows the prefix differs from run to run,
    // so only the start is compared.
    EXPECT_EQ(names[0].rfind("prefs.json.corrupt-", 0), 0u) << names[0];
    // Moving aside must keep the damaged bytes unchanged, so that nothing a player might recover
    // is lost.
    EXPECT_EQ(ReadFile(PathOf(names[0])), bytes);

    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Prefs(path).GetInt("a"), 1);
    EXPECT_EQ(ReadFile(PathOf(names[0])), bytes) << "the aside copy must outlive the next save";
  }
}

TEST_F(PrefsTest, UnreadableFileIsReportedAndMovedAside) {
  const std::string path = PathOf("prefs.json");
  // A folder holds the name, so the save below can succeed only if loading has moved it out of the
  // way.
  fs::create_directories(path);  // something that exists but reads as no file at all

  Prefs prefs(path);
  EXPECT_EQ(ProblemsLogged(), 1);
  EXPECT_TRUE(Logged(LogLevel::WARNING, path));
  prefs.SetInt("a", 1);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Prefs(path).GetInt("a"), 1);
  // The folder that was moved aside and the newly saved file.
  EXPECT_EQ(FileNames().size(), 2u);
}

// The preferences of a file holding `ints` keys "k0", "k1", ... and `texts` bytes of text.
std::string PrefsText(int ints, std::size_t texts = 0) {
  // The text holds ints + 5 members, so 60000 gives the 60005 that the hostile case expects in its
  // message. The member "a" is always there, so a test can tell a loaded file from a refused one.
  std::string text = "{\"version\":1,\"strings\":{\"note\":\"" + std::string(texts, 'x') + "\"},\"ints\":{\"a\":1";
  for (int k = 0; k < ints; ++k) text += ",\"k" + std::to_string(k) + "\":" + std::to_string(k);
  return text + "}}";
}

TEST_F(PrefsTest, HostileFileIsRefusedAtOnceReportedAndMovedAside) {
  std::vector<Hostile> cases = HostileFiles();
  cases.push_back({"nesting 100000 deep",
                   [](const std::string& path) {
                     // The brackets are balanced, so only the depth is wrong. A parser that calls
                     // itself once per level could run out of stack here.
                     WriteRaw(path, "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"b\":0}");
                   },
                   ReadFault::NONE, "levels deep"});
  // Legal JSON, but far more than the preferences ever hold: read in quadratic time, these took
  // minutes at every start.
  cases.push_back({"60,000 keys", [](const std::string& path) { WriteRaw(path, PrefsText(60000)); }, ReadFault::NONE,
                   "holds 60005 keys, more than the 4096"});
  // The text around the note takes 50 bytes, so the file is 16 MiB - 100 + 50, just inside the
  // read bound. It is therefore the limit on text that has to refuse it, not the limit on file
  // size.
  cases.push_back({"16 MiB of one text",
                   [](const std::string& path) { WriteRaw(path, PrefsText(0, (std::size_t{16} << 20) - 100)); },
                   ReadFault::NONE, "more than the 1 MiB"});
  const std::string path = PathOf("prefs.json");
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    logged_.clear();
    c.make(path);

    const auto started = std::chrono::steady_clock::now();
    // Building Prefs is what reads the file, so construction has to happen inside the guarded
    // call, not before it.
    const bool hasKey = WithoutBlocking(path, [&] { return Prefs(path).HasKey("a"); });
    // The guard reports only a reader still busy after 5 s. This tighter limit also catches one
    // that finishes, but slowly.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 2.0);
    EXPECT_FALSE(hasKey);
    EXPECT_EQ(ProblemsLogged(), 1);
    EXPECT_TRUE(Logged(LogLevel::WARNING, path + ": ")) << (logged_.empty() ? "" : logged_[0].text);
    EXPECT_TRUE(Logged(LogLevel::WARNING, c.why)) << (logged_.empty() ? "" : logged_[0].text);
    const std::vector<std::string> names = FileNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("prefs.json.corrupt-", 0), 0u) << names[0];
  }
}

TEST_F(PrefsTest, AFileWithAsManyKeysAsItMayHoldLoadsWhole) {
  const std::string path = PathOf("prefs.json");
  // Every member of every object counts: the version, the two sections, the note and "a".
  WriteRaw(path, PrefsText(static_cast<int>(Prefs::kMaxKeys) - 5));
  const Prefs prefs(path);
  EXPECT_EQ(prefs.GetInt("a"), 1);
  // With room for 4096 members and 5 already taken, 4091 keys remain, numbered from 0, so k4090 is
  // the last one.
  EXPECT_EQ(prefs.GetInt("k4090", -1), 4090);
  EXPECT_EQ(ProblemsLogged(), 0);
}

TEST_F(PrefsTest, AFileThisUserMayNotReadIsReportedAndLeftAlone) {
  const std::string path = PathOf("prefs.json");
  {
    Prefs prefs(path);
    prefs.SetInt("level", 7);
    ASSERT_TRUE(prefs.Save());
  }
  // Read while the mode still allows it, to compare with the file at the end.
  const std::optional<std::string> saved = ReadFile(path);
  // Replacing a file by rename needs write permission on the folder and not on the file, so the
  // mode of the file alone would not stop a save.
  fs::permissions(folder_, fs::perms::all);  // the folder allows a save, so only the code can refuse it
  fs::permissions(path, fs::perms::none);
  {
    // Root can read a file whatever its mode says, so the checks mean something only while this
    // object is active. The block ends it before the mode is restored below.
    const testing_support::AsOrdinaryUser user;
    if (!user.Active()) GTEST_SKIP() << "cannot act as an ordinary user, so every file is readable";
    Prefs prefs(path);
    EXPECT_FALSE(prefs.HasKey("level"));
    EXPECT_EQ(ProblemsLogged(), 1);
    EXPECT_TRUE(Logged(LogLevel::WARNING, path + ": permission denied"));
    prefs.SetInt("level", 1);
    // The object has to remember that its load was refused: it holds only the new level 1, and
    // writing that would lose the stored 7.
    EXPECT_FALSE(prefs.Save()) << "saving would replace progress that is only unreadable";
    EXPECT_EQ(ProblemsLogged(), 1) << "said once";
  }
  EXPECT_EQ(FileNames(), std::vector<std::string>{"prefs.json"}) << "not damage: nothing is moved aside";
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  // Equal bytes show that neither the load nor the refused save touched the file.
  EXPECT_EQ(ReadFile(path), saved);
}

TEST_F(PrefsTest, ALinkPlantedAtTheOldTemporaryNameIsNeverFollowed) {
  const std::string victim = PathOf("victim.txt");
  WriteRaw(victim, "precious");
  fs::create_directories(PathOf("dd"));
  // A writer that simply opened this fixed name would follow the link and overwrite the victim.
  fs::create_symlink(victim, PathOf("dd/prefs.json.tmp"));

  Prefs prefs(PathOf("dd/prefs.json"));
  prefs.SetInt("level", 3);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(ReadFile(victim), "precious");
  EXPECT_EQ(Prefs(PathOf("dd/prefs.json")).GetInt("level"), 3);
  std::error_code ec;
  // symlink_status looks at the link itself, whereas a plain exists would follow it and answer for
  // the target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf("dd/prefs.json.tmp"), ec))) << "a stale temporary name is cleared";
}

TEST_F(PrefsTest, DamagedFilesInTheSameSecondKeepSeparateCopies) {
  // With the clock standing still, a name built from the time alone would be the same for both
  // copies, and the second would replace the first.
  DateTime::SetClockForTesting([] { return std::int64_t{1700000000}; });
  const std::string path = PathOf("prefs.json");
  for (const char* bytes : {"first", "second"}) {
    WriteRaw(path, bytes);
    // Constructing it is enough: neither text is JSON, so the load moves the file aside and frees
    // the path for the next round.
    const Prefs prefs(path);
  }
  std::vector<std::string> asideContents;
  // The copies are told apart by content, since their exact names are not fixed here.
  for (const std::string& name : FileNames()) asideContents.push_back(ReadFile(PathOf(name)).value_or("?"));
  std::sort(asideContents.begin(), asideContents.end());
  EXPECT_EQ(asideContents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PrefsTest, CrashBeforeTheRenameKeepsTheLastSavedValues) {
  const std::string path = PathOf("prefs.json");
  {
    Prefs prefs(path);
    prefs.SetInt("level", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("level", 2);
    // The new file is complete but never replaces the old one.
    SetWriteFaultForTesting([](WriteStep step) { return step == WriteStep::RENAME ? WriteFault::CRASH : WriteFault::NONE; });
    // The caller is told that the save failed, even though all the bytes had been written.
    EXPECT_FALSE(prefs.Save());
    SetWriteFaultForTesting({});
  }
  Prefs restarted(path);
  EXPECT_EQ(restarted.GetInt("level"), 1);
  EXPECT_EQ(ProblemsLogged(), 0) << "a leftover temporary is not damage";

  restarted.SetInt("level", 3);
  ASSERT_TRUE(restarted.Save());
  EXPECT_EQ(Prefs(path).GetInt("level"), 3);
  // The leftover came from this process, which is still running, yet the next successful save has
  // to clear it all the same.
  EXPECT_EQ(FileNames(), std::vector<std::string>{"prefs.json"});
}

// ---------------------------------------------------------------------------------------------
// Files

using FilesTest = StorageTest;

TEST_F(FilesTest, WriteCutShortAtAnyStepLeavesTheOldContent) {
  const std::string path = PathOf("save.json");
  const std::string oldBytes = "old content";
  const std::string newBytes(10000, 'n');
  // Four steps with two faults each make eight runs, each from a fresh folder that holds the old
  // content.
  for (const WriteStep failingStep : {WriteStep::OPEN, WriteStep::WRITE, WriteStep::SYNC, WriteStep::RENAME}) {
    for (const WriteFault fault : {WriteFault::FAIL, WriteFault::CRASH}) {
      SCOPED_TRACE(testing::Message() << "step " << static_cast<int>(failingStep) << " fault " << static_cast<int>(fault));
      fs::remove_all(folder_);
      fs::create_directories(folder_);
      logged_.clear();
      WriteRaw(path, oldBytes);

      SetWriteFaultForTesting([&](WriteStep step) { return step == failingStep ? fault : WriteFault::NONE; });
      EXPECT_FALSE(WriteFileAtomic(path, newBytes));
      // The hook refers to loop variables and would also break the write below, so it has to go
      // before the iteration continues.
      SetWriteFaultForTesting({});
      // This must hold even for RENAME, the last step, since the new bytes become visible under
      // the real name only through the rename.
      EXPECT_EQ(ReadFile(path), oldBytes);

      // FAIL is an error the writer lives to handle, so it must log and clean up. CRASH stands for
      // a process that died, so neither is asked of it; the next write has to cope with the
      // remains.
      if (fault == WriteFault::FAIL) {
        EXPECT_TRUE(Logged(LogLevel::ERROR, path));
        EXPECT_EQ(FileNames(), std::vector<std::string>{"save.json"}) << "a failed write cleans up after itself";
      } else {
        ASSERT_TRUE(WriteFileAtomic(path, newBytes)) << "a temporary left by a crash must not block the next write";
        EXPECT_EQ(ReadFile(path), newBytes);
        EXPECT_EQ(FileNames(), std::vector<std::string>{"save.json"});
      }
    }
  }
}

TEST_F(FilesTest, TemporariesLeftByWritersThatAreGoneAreRemoved) {
  // A process that has certainly ended, to stand for a writer that crashed.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit leaves without running the exit handlers and buffer flushes the child inherited from the
  // test process.
  if (child == 0) ::_exit(0);
  // Waiting also reaps the child. Until then it stays a zombie whose process id still exists, and
  // its file could be taken for that of a live writer.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string gone = std::to_string(child);
  struct Case {
    std::string name;
    bool removed;
  };
  // A removable name is the target's own name, then ".tmp-", a process id, and 16 hex digits, or
  // the bare ".tmp". Process 1 is always running, so its file stays; the last three names only
  // resemble the pattern and have to survive.
  const Case cases[] = {
      {"save.json.tmp", true},  // the fixed name earlier builds used
      {"save.json.tmp-" + gone + "-0123456789abcdef", true},
      {"save.json.tmp-1-0123456789abcdef", false},  // its writer is alive
      {"save.json.tmp-" + gone + "-0123456789abcdef.keep", false},
      {"save.json.tmpx", false},
      {"other.json.tmp", false},
  };
  for (const Case& c : cases) WriteRaw(PathOf(c.name), "left behind");
  // Writing save.json is what triggers the sweep, which is why the temporary of other.json is left
  // alone.
  ASSERT_TRUE(WriteFileAtomic(PathOf("save.json"), "new"));
  for (const Case& c : cases) EXPECT_EQ(FileExists(PathOf(c.name)), !c.removed) << c.name;
  EXPECT_EQ(ReadFile(PathOf("save.json")), "new");
}

TEST_F(FilesTest, AProbeOfTheDataFolderLeftByARunThatDiedIsRemoved) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string stale = ".crumbleway-probe.tmp-" + std::to_string(child) + "-0123456789abcdef";
  const std::string live = ".crumbleway-probe.tmp-1-0123456789abcdef";  // its writer is alive
  WriteRaw(PathOf(stale), "");
  WriteRaw(PathOf(live), "");
  EXPECT_EQ(UsableDataFolder(folder_.string()), folder_.string());
  // Only the live probe may remain, so the call must also have removed any probe of its own.
  EXPECT_EQ(FileNames(), std::vector<std::string>{live});
}

TEST_F(FilesTest, ReadRefusesAtOnceWhatIsNotASmallRegularFile) {
  for (const Hostile& c : HostileFiles()) {
    SCOPED_TRACE(c.what);
    const std::string path = PathOf("thing");
    std::error_code ignored;
    // remove_all deletes a symbolic link itself and does not follow it, so the /dev/zero case is
    // cleared like the others.
    fs::remove_all(path, ignored);
    c.make(path);
    std::string whyNot;
    ReadFault fault = ReadFault::NONE;
    const std::optional<std::string> bytes = WithoutBlocking(path, [&] { return ReadFile(path, &whyNot, &fault); });
    EXPECT_EQ(bytes, std::nullopt);
    EXPECT_EQ(whyNot, c.why);
    EXPECT_EQ(fault, c.fault);
  }
  const std::string largest = PathOf("largest");
  MakeSparseFile(largest, kMaxReadBytes);
  // Starts as FAILED so that the check for NONE proves a successful read writes the result; the
  // loop above starts from NONE for the opposite reason.
  ReadFault fault = ReadFault::FAILED;
  EXPECT_EQ(ReadFile(largest, nullptr, &fault).value_or("").size(), kMaxReadBytes) << "the bound itself is allowed";
  EXPECT_EQ(fault, ReadFault::NONE);
  EXPECT_EQ(ReadFileStart(PathOf("largest"), 8), std::string(8, '\0'));
}

TEST_F(FilesTest, AKeptReadIsReadAgainWheneverTheFileMayHaveChanged) {
  const std::string path = PathOf("tuning.json");
  // Truncating in place keeps the same file, all the words have five letters, and the write time
  // is put back. What still differs is the status change time, which the system updates itself and
  // which last_write_time cannot set back.
  const auto overwriteInPlace = [&](const std::string& bytes) {
    const fs::file_time_type written = fs::last_write_time(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // past the file clock's tick
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    fs::last_write_time(path, written);
  };

  // Written a moment ago: same size, same write time, and still every look reads the file.
  WriteRaw(path, "first");
  ASSERT_EQ(*ReadFileKept(path), "first");
  const fs::file_time_type written = fs::last_write_time(path);
  // There is no pause here, so the change may fall within the same tick of the file clock and
  // leave every timestamp equal. Only distrust of a recently written file gets this right.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "again";
  fs::last_write_time(path, written);
  EXPECT_EQ(*ReadFileKept(path), "again");

  // Once the file has stood still, a look that finds it as it was hands back the text unread.
  const std::int64_t later = DateTime::NowSecondsSinceEpoch() + 60;
  // Moving the clock 60 s ahead makes the file count as settled without a real wait.
  DateTime::SetClockForTesting([later] { return later; });
  const std::shared_ptr<const std::string> kept = ReadFileKept(path);
  ASSERT_TRUE(kept);
  // Comparing shared pointers compares addresses, so this proves that the same text object came
  // back and not merely equal text.
  EXPECT_EQ(ReadFileKept(path), kept);

  struct Change {
    const char* what;
    std::function<void()> make;
    const char* bytes;
  };
  // The changes build on each other and their order matters: the last one appends to "fifth" and
  // expects "fifth!".
  const Change changes[] = {
      {"rewritten in place, same size, write time put back", [&] { overwriteInPlace("third"); }, "third"},
      {"replaced by another file", [&] { WriteRaw(path, "fifth"); }, "fifth"},
      {"grown", [&] { std::ofstream(path, std::ios::binary | std::ios::app) << "!"; }, "fifth!"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // Holding on to the old text keeps its address in use, so a different pointer afterwards can
    // only mean a new read.
    const std::shared_ptr<const std::string> before = ReadFileKept(path);
    c.make();
    const std::shared_ptr<const std::string> after = ReadFileKept(path);
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, c.bytes);
    EXPECT_NE(after, before);
  }

  fs::remove(path);
  std::string whyNot;
  EXPECT_EQ(ReadFileKept(path, &whyNot), nullptr);
  EXPECT_FALSE(whyNot.empty());
  WriteRaw(path, "back");
  // The failed look must not leave the earlier text behind to be handed out once the file is back.
  EXPECT_EQ(*ReadFileKept(path), "back");
}

TEST_F(FilesTest, AFileThisUserMayNotReadIsSaidToBeSo) {
  const std::string path = PathOf("secret");
  WriteRaw(path, "x");
  // The mode is changed before acting as another user, since only the owner or root may change it.
  fs::permissions(path, fs::perms::none);
  const testing_support::AsOrdinaryUser user;
  if (!user.Active()) GTEST_SKIP() << "cannot act as an ordinary user, so every file is readable";
  std::string whyNot;
  ReadFault fault = ReadFault::NONE;
  EXPECT_EQ(ReadFile(path, &whyNot, &fault), std::nullopt);
  EXPECT_EQ(whyNot, "permission denied");
  EXPECT_EQ(fault, ReadFault::NO_PERMISSION);
}

TEST_F(FilesTest, WriteIntoAMissingFolderFailsAndIsLogged) {
  const std::string path = PathOf("missing/save.json");
  // The writer does not create missing parents; a caller has to do that first, for instance with
  // MakeDirs.
  EXPECT_FALSE(WriteFileAtomic(path, "x"));
  EXPECT_TRUE(Logged(LogLevel::ERROR, path));
  EXPECT_FALSE(FileExists(path));
}

TEST_F(FilesTest, BytesComeBackExactly) {
  const std::string path = PathOf("blob.bin");
  // The length 7 keeps the bytes after the NUL. Line ends, 0xff and 0x1a would show any treatment
  // of the file as text.
  const std::string bytes("a\0b\r\n\xff\x1a", 7);
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(ReadFile(path), bytes);

  std::string whyNot;
  ReadFault fault = ReadFault::NONE;
  EXPECT_EQ(ReadFile(PathOf("absent.bin"), &whyNot, &fault), std::nullopt);
  EXPECT_NE(whyNot.find("No such file"), std::string::npos) << whyNot;
  EXPECT_EQ(fault, ReadFault::MISSING);
  EXPECT_FALSE(FileExists(PathOf("absent.bin")));
  EXPECT_FALSE(FileExists(folder_.string())) << "a folder is not a file";
}

TEST_F(FilesTest, MakeDirsCreatesParentsAndRefusesAFileInTheWay) {
  EXPECT_TRUE(MakeDirs(PathOf("a/b/c")));
  EXPECT_TRUE(fs::is_directory(PathOf("a/b/c")));
  EXPECT_TRUE(MakeDirs(PathOf("a/b/c"))) << "an existing folder is fine";

  WriteRaw(PathOf("file"), "x");
  // A folder cannot be made below a regular file, and the refusal has to be both returned and
  // logged.
  EXPECT_FALSE(MakeDirs(PathOf("file/sub")));
  EXPECT_TRUE(Logged(LogLevel::ERROR, PathOf("file/sub")));
}

// ---------------------------------------------------------------------------------------------
// Date and time

// Local time is the process's; pin it so results do not depend on the machine.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // The old value is copied because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", zone, 1);
    // The C library keeps the zone it has read, so it has to be told to look at TZ again after
    // each change.
    tzset();
  }
  ~ScopedTimeZone() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      // Unset and empty are different: without TZ the system's zone applies, so a variable that
      // was absent must become absent again.
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// For literal dates in tests only: value() throws if the fields make no real date, so a mistyped
// one fails at once.
DateTime At(int year, int month, int day, int hour, int minute, int second) {
  return DateTime::FromFields(year, month, day, hour, minute, second).value();
}

using DateTimeTest = StorageTest;

TEST_F(DateTimeTest, FormatsAndParsesBack) {
  struct Case {
    DateTime value;
    const char* text;
    const char* iso;
  };
  // ToString writes only the month-first form, while Parse must accept both that and the
  // year-first form.
  const Case cases[] = {
      {At(2024, 2, 29, 23, 5, 9), "02/29/2024 23:05:09", "2024-02-29 23:05:09"},
      {At(2000, 2, 29, 0, 0, 0), "02/29/2000 00:00:00", "2000-02-29 00:00:00"},
      {At(1999, 12, 31, 13, 59, 59), "12/31/1999 13:59:59", "1999-12-31 13:59:59"},
      {At(9999, 12, 31, 23, 59, 59), "12/31/9999 23:59:59", "9999-12-31 23:59:59"},
      {DateTime::Default(), "01/01/0001 00:00:00", "0001-01-01 00:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.ToString(), c.text);
    EXPECT_EQ(DateTime::Parse(c.text), c.value) << c.text;
    EXPECT_EQ(DateTime::Parse(c.iso), c.value) << c.iso;
  }
}

TEST_F(DateTimeTest, ParseRejectsGarbageAndImpossibleDates) {
  const char* bad[] = {
      "",
      "garbage",
      "02/29/2023 00:00:00",  // not a leap year
      "02/29/1900 00:00:00",  // centuries are not, unless divisible by 400
      "04/31/2024 00:00:00",
      "13/01/2024 00:00:00",
      "00/10/2024 00:00:00",
      "10/00/2024 00:00:00",
      "01/01/0000 00:00:00",
      "12/31/1999 24:00:00",
      "12/31/1999 23:60:00",
      "12/31/1999 23:59:60",
      "1/1/2024 00:00:00",
      "01/01/2024",
      "01/01/2024 00:00:00 ",
      " 01/01/2024 00:00:00",
      "01-01-2024 00:00:00",
      "2024/01/01 00:00:00",
      "+1/01/2024 00:00:00",
      "01/01/2024 00:00:0x",
      "2024-13-01 00:00:00",
      "2023-02-29 00:00:00",
  };
  // Fields must have their full width and nothing may surround them, not even a space. Failure is
  // nullopt, so it cannot be confused with the default date.
  for (const char* text : bad) EXPECT_EQ(DateTime::Parse(text), std::nullopt) << '"' << text << '"';
}

TEST_F(DateTimeTest, NowReadsTheInjectedClockInLocalTime) {
  const ScopedTimeZone zone("UTC0");
  DateTime::SetClockForTesting([] { return std::int64_t{951825600}; });
  EXPECT_EQ(DateTime::Now(), At(2000, 2, 29, 12, 0, 0));

  // POSIX zones count west as positive, so XYZ-3 is three hours ahead of UTC and 12:00 becomes
  // 15:00. The two zone objects end in reverse order, which brings back first UTC0 and then the
  // original.
  const ScopedTimeZone ahead("XYZ-3");
  EXPECT_EQ(DateTime::Now(), At(2000, 2, 29, 15, 0, 0));
}

TEST_F(DateTimeTest, AddingSecondsAndTheDifferenceAgree) {
  const ScopedTimeZone zone("UTC0");
  struct Case {
    DateTime start;
    std::int64_t seconds;
    DateTime expected;
  };
  // Year 1 has 365 days, so adding 365 * 86400 s to the default date gives 1 January of year 2.
  // 86399 is one second short of a day and lands exactly on the last representable second.
  const Case cases[] = {
      {At(2023, 12, 31, 23, 59, 59), 1, At(2024, 1, 1, 0, 0, 0)},
      {At(2024, 2, 28, 12, 0, 0), 86400, At(2024, 2, 29, 12, 0, 0)},
      {At(2024, 3, 1, 0, 0, 0), -1, At(2024, 2, 29, 23, 59, 59)},
      {At(2037, 12, 31, 0, 0, 0), 2 * 86400, At(2038, 1, 2, 0, 0, 0)},
      {DateTime::Default(), 365 * 86400, At(2, 1, 1, 0, 0, 0)},
      {At(9999, 12, 31, 0, 0, 0), 86399, At(9999, 12, 31, 23, 59, 59)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.start.AddSeconds(c.seconds), c.expected) << c.start.ToString() << " + " << c.seconds;
    EXPECT_EQ(c.expected.SecondsSince(c.start), c.seconds) << c.start.ToString();
  }
}

TEST_F(DateTimeTest, AddingSecondsStopsAtTheEndsOfTime) {
  const DateTime last = At(9999, 12, 31, 23, 59, 59);
  EXPECT_EQ(last.AddSeconds(1), last);
  // Adding this to a date after 1970 counted in epoch seconds would overflow a signed 64-bit
  // number, so the limit has to be applied without forming that sum.
  EXPECT_EQ(At(2024, 1, 1, 0, 0, 0).AddSeconds(std::numeric_limits<std::int64_t>::max()), last);
  EXPECT_EQ(DateTime::Default().AddSeconds(-1), DateTime::Default());
  EXPECT_EQ(At(2024, 1, 1, 0, 0, 0).AddSeconds(std::numeric_limits<std::int64_t>::min()), DateTime::Default());
}

TEST_F(DateTimeTest, DifferenceCountsRealSecondsAcrossADaylightSavingChange) {
  // Central Europe: at 02:00 on the last Sunday of March the clock jumps to 03:00.
  const ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  const DateTime beforeJump = At(2024, 3, 31, 1, 30, 0);
  // 01:30 is 00:30 UTC in winter time. An hour later it is 01:30 UTC, which the summer clock shows
  // as 03:30.
  EXPECT_EQ(beforeJump.AddSeconds(3600), At(2024, 3, 31, 3, 30, 0));
  EXPECT_EQ(At(2024, 3, 31, 3, 30, 0).SecondsSince(beforeJump), 3600);
  // In October 02:00-03:00 happens twice, so an hour on the wall clock is two real ones.
  EXPECT_EQ(At(2024, 10, 27, 3, 30, 0).SecondsSince(At(2024, 10, 27, 1, 30, 0)), 3 * 3600);
}

TEST_F(DateTimeTest, MomentsAreWrittenWithTheirOffsetAndReadBackInAnyZone) {
  struct Case {
    const char* zone;
    std::int64_t moment;
    const char* text;
  };
  const Case cases[] = {
      {"UTC0", 951825600, "2000-02-29T12:00:00+00:00"},
      {"XYZ-3", 951825600, "2000-02-29T15:00:00+03:00"},
      {"NST+3:30", 951825600, "2000-02-29T08:30:00-03:30"},
      // Either side of the October change in Central Europe: the same wall time twice.
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1729989000, "2024-10-27T02:30:00+02:00"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1729992600, "2024-10-27T02:30:00+01:00"},
  };
  for (const Case& c : cases) {
    const ScopedTimeZone zone(c.zone);
    EXPECT_EQ(DateTime::ToIso8601(c.moment), c.text) << c.zone;
    // Parsing under another zone proves that the offset in the text decides the moment, not the
    // zone of the process.
    const ScopedTimeZone elsewhere("ABC+7");
    EXPECT_EQ(DateTime::ParseIso8601(c.text), c.moment) << c.text;
  }
  EXPECT_EQ(DateTime::ParseIso8601("2000-02-29T12:00:00Z"), 951825600);
  // Moments before 1970 are negative; year 1 begins 719162 days before it, and 719162 * 86400 =
  // 62135596800.
  EXPECT_EQ(DateTime::ParseIso8601("0001-01-01T00:00:00+00:00"), std::int64_t{-62135596800});
}

TEST_F(DateTimeTest, MomentTextsOfAnyOtherShapeAreRejected) {
  // An offset is required, either Z in upper case or a sign with hours below 24, a colon and
  // minutes below 60. Fractions of a second are refused too.
  const char* bad[] = {
      "",
      "2000-02-29T12:00:00",        // no offset: which zone?
      "2000-02-29 12:00:00+00:00",  // the space form
      "02/29/2000 12:00:00",
      "2000-02-29T12:00:00+0000",
      "2000-02-29T12:00:00+24:00",
      "2000-02-29T12:00:00+01:60",
      "2000-02-29T12:00:00z",
      "2001-02-29T12:00:00+00:00",
      "2000-02-29T12:00:00+00:00 ",
      "2000-02-29T12:00:00.5+00:00",
  };
  for (const char* text : bad) EXPECT_EQ(DateTime::ParseIso8601(text), std::nullopt) << '"' << text << '"';
}

TEST_F(DateTimeTest, DefaultIsLongBeforeNow) {
  // The zone is not pinned here. West of UTC moment 0 still falls in 1969, which is why the lower
  // bound below is 1968 years and not 1969.
  for (const std::int64_t now : {std::int64_t{0}, std::int64_t{1700000000}, std::int64_t{2147483647}}) {
    DateTime::SetClockForTesting([now] { return now; });
    const DateTime current = DateTime::Now();
    EXPECT_LT(DateTime::Default(), current);
    // Over 1968 years of seconds, whichever way local time is computed.
    EXPECT_GT(current.SecondsSince(DateTime::Default()), std::int64_t{1968} * 365 * 86400);
    EXPECT_LT(DateTime::Default().SecondsSince(current), 0);
  }
}

// ---------------------------------------------------------------------------------------------
// Data folder

using DataFolderTest = StorageTest;

TEST_F(DataFolderTest, ResolvesByPriority) {
  struct Case {
    std::optional<std::string> dataDirArg;
    const char* prefPath;
    const char* home;
    const char* expected;
    bool warns;
  };
  // The order is the argument, the preference path, a hidden folder in home, then one below the
  // working folder. An empty value counts as absent, a home that is not absolute is passed over,
  // and a trailing slash is dropped. Falling past the preference path warns, as does an empty
  // argument.
  const Case cases[] = {
      {"/games/data", "/home/ann/.local/share/crumbleway/", "/home/ann", "/games/data", false},
      {"relative/dir/", "/pref/", "/home/ann", "relative/dir", false},
      {"", "/pref/", "/home/ann", "/pref", true},
      {std::nullopt, "/home/ann/.local/share/crumbleway/", "/home/ann", "/home/ann/.local/share/crumbleway", false},
      {std::nullopt, nullptr, "/home/ann", "/home/ann/.crumbleway", true},
      {std::nullopt, "", "/home/ann", "/home/ann/.crumbleway", true},
      {std::nullopt, nullptr, nullptr, "/work/here/crumbleway-data", true},
      {std::nullopt, nullptr, "", "/work/here/crumbleway-data", true},
      {std::nullopt, nullptr, "ann", "/work/here/crumbleway-data", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    logged_.clear();
    EXPECT_EQ(ResolveDataFolder(c.dataDirArg, c.prefPath, c.home, "/work/here"), c.expected);
    EXPECT_EQ(ProblemsLogged(), c.warns ? 1 : 0);
    if (c.warns) {
      // With an empty argument the warning has to name the option at fault; otherwise it names the
      // folder that was chosen instead.
      EXPECT_TRUE(Logged(LogLevel::WARNING, c.dataDirArg ? "--data-dir" : c.expected));
    }
  }
}

TEST_F(DataFolderTest, UnusableXdgDataHomeIsDropped) {
  struct Case {
    const char* value;
    bool kept;
  };
  // Only an absolute path is usable, so "./share" is dropped just like "share".
  const Case cases[] = {{"", false}, {"share", false}, {"./share", false}, {"/home/ann/share", true}};
  std::optional<std::string> saved;
  if (const char* old = std::getenv("XDG_DATA_HOME")) saved = old;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(IsUsableXdgDataHome(c.value), c.kept);
    setenv("XDG_DATA_HOME", c.value, 1);
    SanitiseXdgDataHome();
    const char* after = std::getenv("XDG_DATA_HOME");
    // An unusable value must be removed from the environment, not emptied or rewritten, so that
    // later readers see the variable as unset.
    EXPECT_EQ(after != nullptr, c.kept);
    if (after != nullptr) {
      EXPECT_STREQ(after, c.value);
    }
  }
  EXPECT_FALSE(IsUsableXdgDataHome(nullptr));
  // The checks above are all EXPECT, which do not return early, so this restoring step is reached
  // even after a failure.
  if (saved) {
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace engine
