// The designer's hot reload: a saved change to the level or the tuning file shows at once; a file
// that does not load leaves the board as it was, with the reason on screen and in the log.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/LevelWatcher.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

constexpr int kLevel = 8;

class LevelWatcherTest : public GameFixture {
 protected:
  void SetUp() override {
    // The game's own assets, but for a level file and a tuning file of this test's own.
    assets_ = MakeTempFolder("crumbleway-watch-assets");
    for (const char* folder : {"audio", "sprites"}) fs::create_directory_symlink(fs::path(CRUMBLEWAY_ASSET_DIR) / folder, assets_ / folder);
    fs::copy(fs::path(CRUMBLEWAY_ASSET_DIR) / "config", assets_ / "config");
    fs::create_directories(assets_ / "levels");
    level_ = *engine::ReadFile(std::string(CRUMBLEWAY_ASSET_DIR) + "/levels/" + std::to_string(kLevel) + ".json");
    Save("levels/" + std::to_string(kLevel) + ".json", level_);
    assetFolder = assets_.string();
    GameFixture::SetUp();
    engine::SetLogSinkForTesting([this](engine::LogLevel, std::string_view text) { log_.emplace_back(text); });
  }

  void TearDown() override {
    engine::SetLogSinkForTesting(nullptr);
    GameFixture::TearDown();
    std::error_code ignored;
    fs::remove_all(assets_, ignored);
  }

  void Save(const std::string& relative, const std::string& text) const { std::ofstream(assets_ / relative) << text; }
  void SaveLevel(const std::string& text) const { Save("levels/" + std::to_string(kLevel) + ".json", text); }

  // The level as shipped with its moves changed.
  [[nodiscard]] std::string WithMoves(int moves) const {
    std::string text = level_;
    const std::string key = "\"moves\": \"";
    const std::size_t at = text.find(key);
    EXPECT_NE(at, std::string::npos);
    text.replace(at + key.size(), text.find('"', at + key.size()) - at - key.size(), std::to_string(moves));
    return text;
  }

  // Past the next look, and until the board (new or old) waits for the player.
  void Watch() {
    RunFor(LevelWatcher::kLookSeconds * 2);
    ASSERT_TRUE(RunUntilSettled());
  }

  [[nodiscard]] std::string ShownFault() const {
    engine::GameObject* words = engine->Find("Reload Fault Text");
    return words ? words->GetComponent<engine::Text>()->text : "";
  }

  fs::path assets_;
  std::string level_;
  std::vector<std::string> log_;
};

TEST_F(LevelWatcherTest, ASavedChangeRebuildsTheBoardAndOneThatDoesNotLoadKeepsItWithTheReason) {
  OpenShippedLevel(kLevel);
  LevelWatcher* watcher = LevelWatcher::Create();
  Frame();
  const int shipped = board().moveLeft;

  SaveLevel(WithMoves(shipped + 7));
  Watch();
  EXPECT_EQ(board().moveLeft, shipped + 7) << "the board did not follow the file";
  EXPECT_EQ(ShownFault(), "");

  struct Broken {
    const char* what;
    std::string file;
    std::string text;
    const char* reason;  // in the words shown and logged
  };
  const Broken cases[] = {
      {"a half-saved level", "levels/" + std::to_string(kLevel) + ".json", level_.substr(0, level_.size() / 2),
       ".json: "},
      {"a level with no moves", "levels/" + std::to_string(kLevel) + ".json", WithMoves(0), "\"moves\""},
      {"a tuning file that is no JSON", "config/game.json", "{ \"animation\": ", "game.json: "},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    const engine::Ref<Board> good(&board());
    const std::string before = *engine::ReadFile((assets_ / c.file).string());
    Save(c.file, c.text);
    Watch();
    EXPECT_TRUE(good) << "a file that does not load replaced the board";
    EXPECT_EQ(board().moveLeft, shipped + 7);
    EXPECT_NE(watcher->fault().find(c.reason), std::string::npos) << watcher->fault();
    EXPECT_NE(ShownFault().find(watcher->fault()), std::string::npos) << "on screen: " << ShownFault();
    ASSERT_FALSE(log_.empty());
    EXPECT_NE(log_.back().find(watcher->fault()), std::string::npos) << log_.back();
    // Saved right again, it loads, and the reason goes.
    Save(c.file, before);
    Watch();
    EXPECT_EQ(ShownFault(), "");
    EXPECT_EQ(watcher->fault(), "");
  }
}

}  // namespace
}  // namespace testing_support
