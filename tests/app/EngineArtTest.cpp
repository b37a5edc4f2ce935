// An engine draws with the art of its own asset folder, whatever an earlier engine of the process
// read from another: a bot or a test starts engines one after the other.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/MapScreen.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "screens/MapScene.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameFixture;
using testing_support::LevelPicture;

// The shipped assets, seen through links, except a sprite catalogue changed by `change`.
fs::path ArtFolder(const fs::path& at, const std::function<void(nlohmann::ordered_json&)>& change) {
  const fs::path shipped = engine::EngineOptions{}.assetFolder;
  fs::create_directories(at / "sprites");
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "sprites") fs::create_directory_symlink(entry.path(), at / entry.path().filename());
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "sprites"))
    if (entry.path().filename() != "catalogue.json") fs::create_symlink(entry.path(), at / "sprites" / entry.path().filename());
  std::ifstream in(shipped / "sprites" / "catalogue.json");
  nlohmann::ordered_json catalogue = nlohmann::ordered_json::parse(in);
  change(catalogue);
  std::ofstream(at / "sprites" / "catalogue.json") << catalogue.dump(1);
  return at;
}

class EngineArtTest : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    std::error_code ignored;
    fs::remove_all(artFolder, ignored);
  }

 public:
  // The row's screen, opened through the fixture.
  void OpenLevel(const LevelPicture& picture) { Open(picture); }
  void OpenMap() {
    engine->LoadScreen(kMapScreen);
    Frame();
    Frame();
  }
  fs::path artFolder = testing_support::MakeTempFolder("crumbleway-art");
};

// What a screen shows from the catalogue, once on the shipped art and then on changed art.
TEST_F(EngineArtTest, ANewEngineShowsItsOwnCatalogue) {
  struct Row {
    const char* name;
    std::function<void(nlohmann::ordered_json&)> change;
    std::function<void(EngineArtTest&)> open;
    std::function<std::string(engine::Engine&)> shown;
    std::string shipped;  // what the shipped art shows
    std::string changed;  // and the changed art
  };
  const Row rows[] = {
      {"the target panel's icon",
       [](nlohmann::ordered_json& c) { c["Prefabs/Cookies/blue"]["sprite"] = "cookie_green.svg"; },
       [](EngineArtTest& game) {
         LevelPicture picture;
         picture.pieces = testing_support::kStillBoard;
         picture.targets = {{TARGET_TYPE::COOKIE, 9, 1}};
         game.OpenLevel(picture);
       },
       [](engine::Engine& engine) {
         engine::GameObject* icon = engine.Find("Target Icon");
         const auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
         return image ? image->sprite : std::string("no icon");
       },
       "sprites/cookie_blue.svg", "sprites/cookie_green.svg"},
      // A strip's spot k holds level k: at (x - 360, 1280 - y) from the strip's bottom centre.
      {"the map's first level button, placed on the strip's spots",
       [](nlohmann::ordered_json& c) { c["UI/Map/Background1"]["spots"][1] = {100, 1000}; },
       [](EngineArtTest& game) { game.OpenMap(); },
       [](engine::Engine& engine) {
         engine::GameObject* button = engine.Find("Level 1");
         if (!button) return std::string("no button");
         return std::to_string(static_cast<int>(button->localPosition.x)) + ", " +
                std::to_string(static_cast<int>(button->localPosition.y));
       },
       "120, 295", "-260, 280"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    assetFolder = engine::EngineOptions{}.assetFolder;
    Relaunch();
    row.open(*this);
    EXPECT_EQ(row.shown(*engine), row.shipped);

    assetFolder = ArtFolder(artFolder / std::to_string(&row - rows), row.change).string();
    Relaunch();
    row.open(*this);
    EXPECT_EQ(row.shown(*engine), row.changed);
  }
}

}  // namespace
