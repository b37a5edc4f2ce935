/*
 * Runs RunScreenshot on a one-camera scene and checks the picture it writes, its return value and
 * the lines it logs. Bootstrap loads a scene whose background turns from blue to red with game
 * time, so the colour CentreOf reads back tells whether the shot was taken at the right moment.
 * Each test collects log lines in a local vector through a sink that refers to it, so the sink has
 * to be cleared before the vector goes. The later tests spoil the place for the game's data,
 * through the options or the environment, and expect the picture all the same, with one line
 * logged.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/backend/sdl/SdlMain.h"
#include "support/EngineFixture.h"
#include "support/Unprivileged.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Turns the background red once a second of game time has passed.
class RedAfterOneSecond : public Component {
 public:
  // Looks at total game time, not at a count of frames: the switch comes at the first update at or
  // past 1.0, and later updates write the same red again. The object must also carry a Camera, as
  // the result of GetComponent is used without a null check.
  void Update() override {
    if (Time::time() >= 1.0) gameObject()->GetComponent<Camera>()->background = {1, 0, 0, 1};
  }
};

void Bootstrap() {
  Engine::Get().RegisterScreen("Shot", [] {
    GameObject* camera = GameObject::Create("Camera");
    camera->AddComponent<Camera>()->background = {0, 0, 1, 1};
    camera->AddComponent<RedAfterOneSecond>();
  });
  Engine::Get().LoadScreen("Shot");
}

// Returns the colour of the middle pixel and puts the picture's size in width and height. If the
// file cannot be loaded it returns all zeros and leaves both sizes untouched, so a caller that
// starts them at 0 sees its size checks fail.
SDL_Color CentreOf(const std::string& file, int& width, int& height) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (loaded == nullptr) return {};
  // Converting makes each pixel one 32-bit value whatever format the file was stored in; the
  // Uint32 read below relies on that.
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  width = picture->w;
  height = picture->h;
  // The pitch is the length of a row in bytes and may include padding, so pitch / 4 is the step
  // from row to row in pixels. For a 120 x 80 picture this reads column 60 of row 40.
  Uint32 pixel = static_cast<const Uint32*>(picture->pixels)[(picture->h / 2) * (picture->pitch / 4) + picture->w / 2];
  SDL_Color colour{};
  SDL_GetRGBA(pixel, picture->format, &colour.r, &colour.g, &colour.b, &colour.a);
  SDL_FreeSurface(picture);
  return colour;
}

TEST(Screenshot, WritesTheFrameReachedAfterThatMuchGameTime) {
  fs::path folder = testing_support::MakeTempFolder("crumbleway-shot");
  std::vector<std::string> logged;
  SetLogSinkForTesting([&](LogLevel, std::string_view text) { logged.emplace_back(text); });
  RunOptions options;
  options.dataDir = (folder / "data").string();

  struct Case {
    double after;
    bool red;
  };
  // The two times lie half a second either side of the switch at 1.0, so a frame more or less does
  // not change the expected colour.
  for (Case c : {Case{0.5, false}, Case{1.5, true}}) {
    std::string file = (folder / ("after-" + std::to_string(c.after) + ".png")).string();
    ASSERT_EQ(RunScreenshot(file, c.after, 120, 80, options, Bootstrap), 0);
    int width = 0, height = 0;
    SDL_Color centre = CentreOf(file, width, height);
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 80);
    EXPECT_EQ(centre.r, c.red ? 255 : 0) << "after " << c.after << " s";
    EXPECT_EQ(centre.b, c.red ? 0 : 255) << "after " << c.after << " s";
  }
  EXPECT_TRUE(logged.empty()) << logged.front();

  // The parent folder does not exist, so the picture cannot be written: the run must return
  // nonzero and name the path in the first line it logs.
  std::string unwritable = (folder / "no-such-folder" / "shot.png").string();
  EXPECT_NE(RunScreenshot(unwritable, 0.1, 120, 80, options, Bootstrap), 0);
  EXPECT_FALSE(fs::exists(unwritable));
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.front().find(unwritable), std::string::npos) << logged.front();

  SetLogSinkForTesting({});
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

TEST(Screenshot, ADataFolderThatCannotBeUsedIsNamedOnceAndThePictureIsStillMade) {
  const fs::path folder = testing_support::MakeTempFolder("crumbleway-shot");
  fs::permissions(folder, fs::perms::all);  // an ordinary user writes the pictures here too
  const fs::path file = folder / "file";
  { std::ofstream(file) << "x"; }
  const fs::path locked = folder / "locked";
  fs::create_directories(locked);
  // With no permission bits left, an ordinary user can neither list this folder nor enter it nor
  // write in it.
  fs::permissions(locked, fs::perms::none);

  struct Case {
    fs::path dataDir;
    bool asOrdinaryUser;  // root passes any mode, so the locked folder needs someone else
  };
  // In the first two cases a regular file stands in the path, which stops any user; the last two
  // fail on permissions alone, at the data folder itself or at its parent.
  const Case cases[] = {
      {file / "sub", false},
      {file, false},
      {locked, true},
      {locked / "sub", true},
  };
  std::vector<std::string> logged;
  SetLogSinkForTesting([&](LogLevel, std::string_view text) { logged.emplace_back(text); });
  int shot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataDir.string());
    logged.clear();
    // A name of its own for each case, so a picture left by an earlier case cannot satisfy the
    // check that this one was made.
    const std::string picture = (folder / ("shot-" + std::to_string(shot++) + ".png")).string();
    // Held in an optional so that it exists just for the cases that need it and can be ended by
    // reset() before the checks.
    std::optional<testing_support::AsOrdinaryUser> user;
    if (c.asOrdinaryUser) {
      user.emplace();
      if (!user->Active()) {
        ADD_FAILURE() << "cannot act as an ordinary user to try a folder it may not enter";
        continue;
      }
    }
    RunOptions options;
    options.dataDir = c.dataDir.string();
    EXPECT_EQ(RunScreenshot(picture, 0.1, 40, 30, options, Bootstrap), 0);
    user.reset();
    std::error_code ec;
    EXPECT_TRUE(fs::is_regular_file(picture, ec));
    EXPECT_EQ(logged.size(), 1u) << (logged.empty() ? "" : logged[0] + " / " + logged.back());
    if (!logged.empty()) {
      EXPECT_NE(logged[0].find("cannot keep progress in " + c.dataDir.string()), std::string::npos) << logged[0];
    }
  }
  SetLogSinkForTesting({});
  // remove_all has to read a folder before it can delete it, so the owner's rights are given back
  // first.
  fs::permissions(locked, fs::perms::owner_all);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// The environment a test sets, put back as it was when the test ends.
class Environment {
 public:
  ~Environment() {
    // An empty saved value means the variable did not exist before, so it is unset again instead
    // of being set to an empty string.
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    if (!folder_.empty()) fs::current_path(folder_);
  }
  void Set(const char* name, const char* value) {
    // The old value is copied into a string before the change, because the pointer getenv returns
    // may not survive a setenv or unsetenv. A null value removes the variable.
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  void Enter(const fs::path& folder) {
    // Keeps just the folder from before the first move, so after several calls the destructor
    // still returns to where the test began.
    if (folder_.empty()) folder_ = fs::current_path();
    fs::current_path(folder);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  fs::path folder_;
};

TEST(Screenshot, WithoutAUsableUserFolderTheLineNamingWhereDataGoesSaysWhy) {
  const fs::path folder = testing_support::MakeTempFolder("crumbleway-env");
  const fs::path home = folder / "home";
  const fs::path work = folder / "work";
  fs::create_directories(home);
  fs::create_directories(work);
  { std::ofstream(folder / "file") << "x"; }
  const std::string file = (folder / "file").string();
  struct Case {
    const char* what;
    const char* xdgDataHome;  // null: unset
    std::string home;
    std::string line;  // the one line said
    fs::path kept;     // where the game keeps its data
  };
  // In the first case the data falls back to a folder under HOME; in the second HOME is no use
  // either, which leaves the current folder, work.
  const Case cases[] = {
      {"XDG_DATA_HOME names a file", file.c_str(), home.string(),
       "XDG_DATA_HOME=\"" + file + "\" is not a folder; keeping the game's data in " + (home / ".crumbleway").string(),
       home / ".crumbleway"},
      {"HOME is relative", nullptr, "someone",
       "HOME=\"someone\" is not an absolute folder; keeping the game's data in " + (work / "crumbleway-data").string(),
       work / "crumbleway-data"},
  };
  std::vector<std::string> logged;
  SetLogSinkForTesting([&](LogLevel, std::string_view text) { logged.emplace_back(text); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logged.clear();
    // Made anew in each pass, so the variables and the current folder are back as they were before
    // the next case, and before the final remove_all deletes the work folder entered here.
    Environment environment;
    environment.Set("XDG_DATA_HOME", c.xdgDataHome);
    environment.Set("HOME", c.home.c_str());
    environment.Enter(work);
    EXPECT_EQ(RunScreenshot((folder / "shot.png").string(), 0.1, 40, 30, {}, Bootstrap), 0);
    ASSERT_EQ(logged.size(), 1u) << (logged.empty() ? "nothing said" : logged.back());
    EXPECT_EQ(logged[0], c.line);
    EXPECT_TRUE(fs::is_directory(c.kept)) << "the game did not make the folder it names";
    std::vector<std::string> inWork;
    for (const auto& entry : fs::directory_iterator(work)) inWork.push_back(entry.path().filename().string());
    // The work folder may hold crumbleway-data alone when the data falls back to it, and must stay
    // empty when the data goes under home.
    EXPECT_EQ(inWork, c.kept.parent_path() == work ? std::vector<std::string>{"crumbleway-data"}
                                                   : std::vector<std::string>{})
        << "nothing else is made where the game was started";
    fs::remove_all(c.kept);
  }
  SetLogSinkForTesting({});
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace engine
