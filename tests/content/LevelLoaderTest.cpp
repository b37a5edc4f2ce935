/*
 * Tests LevelLoader with GoogleTest, on JSON levels that are mostly built in memory. SmallLevel
 * gives a level that loads, and a test changes the part it cares about, loads the result through
 * the fixture, and checks the loader's fields, warnings, fault text or log. Tile numbers come from
 * the shared tile catalog through Gid, which agrees with the tileset that Tileset writes. The
 * fixture sets up the asset folder, engine, log capture and loader afresh for each test. Tile
 * names stay with a loader after its first level, so the order of loads inside one test matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/LevelLoader.h"
#include "content/LevelParser.h"
#include "content/LevelSummary.h"
#include "content/TileCatalog.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

// A layer entry is a tile's id plus the tileset's firstgid. Tileset uses the catalog index as id
// and 1 as firstgid, so the entry is index + 1: "blue" at index 10 is written as 11. The two
// functions must change together.
int Gid(const std::string& name) {
  const auto& catalog = TileCatalog();
  for (std::size_t i = 0; i < catalog.size(); ++i)
    if (catalog[i].name == name) return static_cast<int>(i) + 1;
  // This marks the test failed but does not stop it; the caller goes on with 0, the entry of an
  // empty cell.
  ADD_FAILURE() << "no tile " << name;
  return 0;
}

// Builds the object form of a tileset, keyed by the id as text. The tile's name is not stored as
// such: the loader takes it from the image path without folder and extension, so "tiles/blue.png"
// names the tile "blue".
ordered_json Tileset() {
  ordered_json tiles = ordered_json::object();
  const auto& catalog = TileCatalog();
  for (std::size_t i = 0; i < catalog.size(); ++i)
    tiles[std::to_string(i)] = {{"image", "tiles/" + catalog[i].name + ".png"}};
  return ordered_json::array({{{"firstgid", 1}, {"tiles", tiles}}});
}

// A small level that loads: 3 × 3, blue cookies in the top row, a waffle and a cage.
ordered_json SmallLevel() {
  // Layer data below runs row by row, so index k is row k / 3, column k % 3. The waffle at index 4
  // is in the centre, and the cage at index 6 is in the bottom left corner.
  const int L = Gid("light_tile"), D = Gid("dark_tile"), B = Gid("blue"), W = Gid("waffle_1"), C = Gid("cage_1");
  const int R = Gid("random_item");
  // Many tests lean on these values. The flags in "cookies" put colours 1 to 3 in use, the fewest
  // a level may have, and "cookies_weight" lines up with them by position. A target reads type,
  // amount, colour: "2,10,1" is 10 cookies of colour 1. An ordered_json keeps keys as written
  // here, which the text search in ALargeFileIsReadOrRefusedAtOnce needs.
  ordered_json level = {
      {"width", 3},
      {"height", 3},
      {"tilesets", Tileset()},
      {"layers",
       {{{"name", "tile_layer"}, {"data", {L, D, L, D, L, D, L, D, L}}},
        {{"name", "waffle_layer"}, {"data", {0, 0, 0, 0, W, 0, 0, 0, 0}}},
        {{"name", "item_layer"}, {"data", {B, B, B, R, R, R, R, R, R}}},
        {{"name", "cage_layer"}, {"data", {0, 0, 0, 0, 0, 0, C, 0, 0}}}}},
      {"properties",
       {{"cookies", "1,1,1,0,0,0"},
        {"cookies_weight", "3,1,1,0,0,0"},
        {"moves", "15"},
        {"target_1", "2,10,1"},
        {"target_2", "4,1"},
        {"target_3", ""},
        {"target_4", ""},
        {"score_1_star", "100"},
        {"score_2_star", "200"},
        {"score_3_star", "300"},
        {"cake", "2"},
        {"target_text", "Collect 10 blue cookies"}}},
  };
  return level;
}

std::string ReadAsset(const std::string& relative) {
  auto text = engine::ReadFile(std::string(CRUMBLEWAY_ASSET_DIR) + "/" + relative);
  // EXPECT is used because ASSERT can only return from a void function. A file that cannot be read
  // therefore fails the test and yields empty text.
  EXPECT_TRUE(text) << relative;
  return text.value_or("");
}

// The same level as Tiled 1.2 and later write it: tiles and properties as arrays (tiles out of
// order, properties sorted by name, some typed as numbers) and flip flags on some entries.
ordered_json AsTiledArrayForm(ordered_json level) {
  ordered_json tiles = ordered_json::array();
  // A reference into the level, not a copy, so it must not be used once the object is replaced by
  // the array further down.
  const ordered_json& byId = level["tilesets"][0]["tiles"];
  // The ids are collected first so that they can be walked backwards, which puts the highest id at
  // the front of the array. A reader that took the position for the id would then get wrong names.
  std::vector<std::string> ids;
  for (const auto& [id, tile] : byId.items()) ids.push_back(id);
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    ordered_json tile = byId[*it];
    tile["id"] = std::stoi(*it);
    tiles.push_back(tile);
  }
  level["tilesets"][0]["tiles"] = tiles;

  // The map does the sorting by name; ordered_json alone would keep the order of insertion.
  std::map<std::string, ordered_json> sorted;
  for (const auto& [name, value] : level["properties"].items()) sorted[name] = value;
  ordered_json properties = ordered_json::array();
  for (const auto& [name, value] : sorted) {
    // Only these become JSON numbers, so their text must be a whole number or std::stoll throws.
    // The rfind call with position 0 is a prefix test that covers the three star scores. Lists
    // such as "1,1,1,0,0,0" stay text.
    const bool numeric = name == "moves" || name == "cake" || name.rfind("score_", 0) == 0;
    if (numeric)
      properties.push_back({{"name", name}, {"type", "int"}, {"value", std::stoll(value.get<std::string>())}});
    else
      properties.push_back({{"name", name}, {"type", "string"}, {"value", value}});
  }
  level["properties"] = properties;

  // Tiled keeps flips in the top three bits of an entry. The list has each bit alone and then all
  // three together, so entry 11 may become 0x8000000B. Entries of 0 stay 0, for they mean an empty
  // cell.
  constexpr std::uint32_t kFlipFlags[] = {0x80000000u, 0x40000000u, 0x20000000u, 0xE0000000u};
  // The count runs on across layers and skips empty cells, so neighbouring filled cells get
  // different flags.
  int n = 0;
  for (ordered_json& layer : level["layers"])
    for (ordered_json& entry : layer["data"])
      if (entry.get<std::uint32_t>() != 0) entry = entry.get<std::uint32_t>() | kFlipFlags[n++ % 4];
  return level;
}

// A loader on a headless engine whose asset folder is a temporary copy, so level files can be
// planted; the log is captured.
class LevelLoaderTest : public ::testing::Test {
 protected:
  // The order matters. The folder and level 999 exist before the engine is given the path, and the
  // log sink goes in after the engine is built, so messages from its construction do not reach
  // log_. Several tests check the exact number of logged lines.
  void SetUp() override {
    assets_ = testing_support::MakeTempFolder("crumbleway-levels");
    fs::create_directories(assets_ / "levels");
    WriteLevel(999, ReadAsset("levels/999.json"));
    engine::EngineOptions options;
    options.assetFolder = assets_.string();
    engine_ = std::make_unique<engine::Engine>(backend_, options);
    // The sink holds a pointer to this fixture, so TearDown has to take it out before the fixture
    // dies.
    engine::SetLogSinkForTesting([this](engine::LogLevel, std::string_view text) { log_.emplace_back(text); });
    loader_ = engine::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
  }

  // The sink goes first, so nothing logged while the engine shuts down is written to log_. The
  // folder is removed last, after the engine that was set up on it is gone.
  void TearDown() override {
    engine::SetLogSinkForTesting({});
    engine_.reset();
    std::error_code ignored;
    // The overload with an error code does not throw, so a folder that cannot be deleted does not
    // fail the test.
    fs::remove_all(assets_, ignored);
  }

  // Replaces a file of the same number. The stream is a temporary that closes at the end of the
  // statement, so the text is on disk before the next load.
  void WriteLevel(int number, const std::string& text) {
    std::ofstream(assets_ / "levels" / (std::to_string(number) + ".json")) << text;
  }

  bool Load(const ordered_json& level) {
    // Cleared so that a test never matches the fault of an earlier load.
    fault_.clear();
    // "test level" is the label that the loader puts before its fault text, as in "test level:
    // ...".
    return loader_->LoadLevelText(level.dump(), "test level", fault_);
  }

  fs::path assets_;
  // Declared before engine_, so it is destroyed after it.
  engine::HeadlessBackend backend_;
  std::unique_ptr<engine::Engine> engine_;
  // A plain pointer that does not own the component. A test that destroys the loader's object must
  // set it anew before calling Load.
  LevelLoader* loader_ = nullptr;
  std::vector<std::string> log_;
  std::string fault_;
};

TEST_F(LevelLoaderTest, ReadsEveryFieldOfALevel) {
  ASSERT_TRUE(Load(SmallLevel())) << fault_;
  const LevelLoader& l = *loader_;
  EXPECT_EQ(l.column, 3);
  EXPECT_EQ(l.row, 3);
  EXPECT_EQ(l.moves, 15);
  EXPECT_EQ(l.tileLayerData[1], TILE_TYPE::DARD_TILE);
  EXPECT_EQ(l.waffleLayerData[4], WAFFLE_TYPE::WAFFLE_1);
  EXPECT_EQ(l.itemLayerData[0], ITEM_TYPE::COOKIE_1);
  EXPECT_EQ(l.itemLayerData[8], ITEM_TYPE::COOKIE_RAMDOM);
  EXPECT_EQ(l.cageLayerData[6], CAGE_TYPE::CAGE_1);
  EXPECT_EQ(l.cageLayerData[7], CAGE_TYPE::NONE);
  // The lists hold only the colours in use, closed up: six flags with three set give three
  // entries, and cookieWeight keeps step with them by index.
  EXPECT_EQ(l.usingCookies, (std::vector<ITEM_TYPE>{ITEM_TYPE::COOKIE_1, ITEM_TYPE::COOKIE_2, ITEM_TYPE::COOKIE_3}));
  EXPECT_EQ(l.usingColors, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(l.cookieWeight, (std::vector<int>{3, 1, 1}));
  EXPECT_EQ(l.target1Type, TARGET_TYPE::COOKIE);
  EXPECT_EQ(l.target1Amount, 10);
  EXPECT_EQ(l.target1Color, 1);
  EXPECT_EQ(l.target2Type, TARGET_TYPE::WAFFLE);
  EXPECT_EQ(l.target3Type, TARGET_TYPE::NONE);
  EXPECT_EQ(l.score3Star, 300);
  EXPECT_EQ(l.cake, 2);
  EXPECT_EQ(l.targetText, "Collect 10 blue cookies");
  // Names are keyed by tile id and not by layer entry: blue is 10 here, while the item layer holds
  // 11.
  EXPECT_EQ(l.names.at("10"), "blue");
  EXPECT_TRUE(l.warnings.empty());
}

TEST_F(LevelLoaderTest, TiledArrayFormLoadsLikeTheObjectForm) {
  const ordered_json original = ordered_json::parse(ReadAsset("levels/999.json"));
  ASSERT_TRUE(Load(original)) << fault_;
  const std::string expected = LevelSummary(*loader_);

  // A second loader starts without tile names, so it has to read them from the array form; loader_
  // already knows them from the first load. No frame runs in this test, which matters because a
  // second loader does not outlast a frame (see SecondLoaderRemovesItself).
  LevelLoader* fresh = engine::GameObject::Create("Other")->AddComponent<LevelLoader>();
  std::string fault;
  ASSERT_TRUE(fresh->LoadLevelText(AsTiledArrayForm(original).dump(), "re-saved", fault)) << fault;
  // Equal summaries mean that the flip flags were masked off, the array's ids were honoured and
  // the numeric properties were read like their text.
  EXPECT_EQ(LevelSummary(*fresh), expected);
}

TEST_F(LevelLoaderTest, DebugLevelUsesEveryLayer) {
  // There is no level 7 in the folder, so the load can only succeed if the debug argument picks
  // 999 instead; the field is then expected to hold 999.
  loader_->level = 7;
  ASSERT_TRUE(loader_->LoadLevel(true));
  EXPECT_EQ(loader_->level, 999);
  EXPECT_EQ(loader_->column, 9);
  EXPECT_EQ(loader_->row, 9);
  // Generic in both arguments because each layer has its own enum type.
  auto has = [](const auto& list, auto value) { return std::find(list.begin(), list.end(), value) != list.end(); };
  EXPECT_TRUE(has(loader_->tileLayerData, TILE_TYPE::PASS_THROUGH));
  EXPECT_TRUE(has(loader_->waffleLayerData, WAFFLE_TYPE::WAFFLE_3));
  EXPECT_TRUE(has(loader_->cageLayerData, CAGE_TYPE::CAGE_1));
  for (ITEM_TYPE piece : {ITEM_TYPE::COOKIE_RAINBOW, ITEM_TYPE::MARSHMALLOW, ITEM_TYPE::COOKIE_1_COLUMN_BREAKER,
                          ITEM_TYPE::COOKIE_4_X_BREAKER, ITEM_TYPE::ROCK_CANDY_RANDOM, ITEM_TYPE::GINGERBREAD_6,
                          ITEM_TYPE::CHOCOLATE_3_LAYER, ITEM_TYPE::COLLECTIBLE_1})
    EXPECT_TRUE(has(loader_->itemLayerData, piece)) << static_cast<int>(piece);
}

// One way to break a good level. The edit works on a fresh SmallLevel, and the last field is a
// fragment that must occur in the fault, not the whole text.
struct Malformed {
  const char* what;
  std::function<void(ordered_json&)> spoil;
  const char* fault;
};

// Returns a reference, so assignments through it change the level itself. It throws when the name
// is missing, so a mistyped layer name fails the test instead of editing nothing.
ordered_json& Layer(ordered_json& level, const char* name) {
  for (ordered_json& layer : level["layers"])
    if (layer["name"] == name) return layer;
  throw std::logic_error("no layer");
}

TEST_F(LevelLoaderTest, MalformedLevelIsRefusedWholeAndLeavesTheLoaderAsItWas) {
  // Each edit should trip only the check it names. Weights "3,0,0,1,1,1" with colours 1 to 3 in
  // use leave colour 1 alone both in use and above zero, hence "only 1 cookie colour". Entry
  // 4000000000 is 0xEE6B2800; without its top three bits it is still 241903616, far past the
  // tileset, and the fault quotes the number as written. The weight -1 belongs to a colour that is
  // not in use and is refused all the same.
  const std::vector<Malformed> cases = {
      {"no width", [](ordered_json& l) { l.erase("width"); }, "\"width\" is missing"},
      {"width not integer", [](ordered_json& l) { l["width"] = "three"; }, "\"width\" is not an integer"},
      {"width fractional", [](ordered_json& l) { l["width"] = 3.5; }, "\"width\" is not an integer"},
      {"too wide", [](ordered_json& l) { l["width"] = 21; }, "outside 1..20"},
      {"no height", [](ordered_json& l) { l["height"] = 0; }, "\"height\" is 0"},
      {"no tilesets", [](ordered_json& l) { l["tilesets"] = ordered_json::array(); }, "\"tilesets\""},
      {"external tileset", [](ordered_json& l) { l["tilesets"][0] = {{"firstgid", 1}, {"source", "t.json"}}; },
       "embedded"},
      {"tile without image", [](ordered_json& l) { l["tilesets"][0]["tiles"]["3"].erase("image"); },
       "tile \"3\" has no image"},
      {"layer missing", [](ordered_json& l) { l["layers"].erase(3); }, "layer cage_layer is missing"},
      {"layer short", [](ordered_json& l) { Layer(l, "item_layer")["data"].erase(0); },
       "item_layer has 8 entries, expected 9"},
      {"layer twice", [](ordered_json& l) { l["layers"].push_back(Layer(l, "tile_layer")); }, "appears twice"},
      {"layer without data", [](ordered_json& l) { l["layers"].push_back({{"name", "notes"}}); }, "no \"data\""},
      {"entry not in tileset", [](ordered_json& l) { Layer(l, "item_layer")["data"][4] = 500; },
       "entry 4 is tile 500,"},
      {"entry with flip flags not in tileset",
       [](ordered_json& l) { Layer(l, "item_layer")["data"][4] = 4000000000u; }, "entry 4 is tile 4000000000,"},
      {"entry negative", [](ordered_json& l) { Layer(l, "waffle_layer")["data"][0] = -1; }, "entry 0 is not"},
      {"entry fractional", [](ordered_json& l) { Layer(l, "waffle_layer")["data"][0] = 1.5; }, "entry 0 is not"},
      {"no cookies", [](ordered_json& l) { l["properties"].erase("cookies"); }, "\"cookies\" is missing"},
      {"short weights", [](ordered_json& l) { l["properties"]["cookies_weight"] = "3,1"; },
       "fewer than the 6 of \"cookies\""},
      {"cookie flag not integer", [](ordered_json& l) { l["properties"]["cookies"] = "1,x,0,0,0,0"; },
       "non-integer entry \"x\""},
      {"no colour in use", [](ordered_json& l) { l["properties"]["cookies"] = "0,0,0,0,0,0"; }, "no cookie colour"},
      {"only zero weights", [](ordered_json& l) { l["properties"]["cookies_weight"] = "0,0,0,1,1,1"; },
       "no cookie colour"},
      {"one colour drawn", [](ordered_json& l) { l["properties"]["cookies_weight"] = "3,0,0,1,1,1"; },
       "only 1 cookie colour is in use"},
      {"two colours drawn", [](ordered_json& l) { l["properties"]["cookies"] = "1,1,0,0,0,0"; },
       "only 2 cookie colours are in use"},
      {"negative weight", [](ordered_json& l) { l["properties"]["cookies_weight"] = "3,1,1,-1,0,0"; },
       "\"cookies_weight\" has a negative weight"},
      {"negative gingerbread weight",
       [](ordered_json& l) {
         // Only colour 1 is in use, so the -2 belongs to an unused colour: the sign is checked
         // over the whole list.
         l["properties"]["gingerbread"] = "1,0,0,0,0,0";
         l["properties"]["gingerbread_weight"] = "1,-2,0,0,0,0";
       },
       "\"gingerbread_weight\" has a negative weight"},
      {"seventh colour", [](ordered_json& l) { l["properties"]["cookies"] = "1,1,1,0,0,0,1"; },
       "\"cookies\" has 7 entries, more than the 6 colours"},
      {"seventh weight", [](ordered_json& l) { l["properties"]["cookies_weight"] = "3,1,1,0,0,0,1"; },
       "\"cookies_weight\" has 7 entries"},
      {"huge weight", [](ordered_json& l) { l["properties"]["cookies_weight"] = "1,999999999,1,1,1,1"; },
       "weight above"},
      {"moves not integer", [](ordered_json& l) { l["properties"]["moves"] = "ten"; }, "\"moves\" is not an integer"},
      {"no moves left", [](ordered_json& l) { l["properties"]["moves"] = "0"; }, "\"moves\" must be at least 1"},
      {"target not integer", [](ordered_json& l) { l["properties"]["target_2"] = "2,many"; },
       "\"target_2\" is not an integer"},
      {"target missing", [](ordered_json& l) { l["properties"].erase("target_4"); }, "\"target_4\" is missing"},
      {"cookie target without colour", [](ordered_json& l) { l["properties"]["target_3"] = "2,10"; },
       "\"target_3\" names colour 0"},
      {"collectible target without number", [](ordered_json& l) { l["properties"]["target_3"] = "5,10"; },
       "\"target_3\" names colour 0"},
      {"cookie target of a colour not in use", [](ordered_json& l) { l["properties"]["target_1"] = "2,12,5"; },
       "\"target_1\" asks for cookies of colour 5, which is not in use"},
      {"cookie target of a colour never drawn",
       [](ordered_json& l) {
         // Colour 4 is in use but has weight 0, so it would never be drawn. Colours 1 to 3 still
         // make up the minimum of three, which leaves the target as the only thing to refuse.
         l["properties"]["cookies"] = "1,1,1,1,0,0";
         l["properties"]["cookies_weight"] = "3,1,1,0,0,0";
         l["properties"]["target_3"] = "2,5,4";
       },
       "\"target_3\" asks for cookies of colour 4"},
      {"score target with an amount", [](ordered_json& l) { l["properties"]["target_2"] = "1,500"; },
       "\"target_2\" is a score target of 500, which nothing counts down"},
      {"target type out of range", [](ordered_json& l) { l["properties"]["target_1"] = "99,44"; },
       "\"target_1\" has target type 99 in \"99,44\", which is none of the types"},
      {"target type 0 with an amount", [](ordered_json& l) { l["properties"]["target_2"] = "0,44"; },
       "\"target_2\" has target type 0 in \"0,44\""},
      {"target type just past the last", [](ordered_json& l) { l["properties"]["target_4"] = "14,5"; },
       "\"target_4\" has target type 14"},
      {"empty target type", [](ordered_json& l) { l["properties"]["target_3"] = ",44"; },
       "\"target_3\" has no target type: \",44\""},
      {"target of nothing", [](ordered_json& l) { l["properties"]["target_2"] = "4,0"; },
       "\"target_2\" asks for an amount of 0 in \"4,0\""},
      {"no target at all",
       [](ordered_json& l) {
         // Targets 3 and 4 are already blank in SmallLevel. A score target of 0 is allowed by
         // itself but counts nothing, so the level is left with no goal.
         l["properties"]["target_1"] = "";
         l["properties"]["target_2"] = "1,0";
       },
       "no target: \"target_1\" to \"target_4\" name nothing to count"},
      {"width past any integer of 32 bits", [](ordered_json& l) { l["width"] = 2147483648u; },
       "\"width\" is 2147483648, outside 1..20"},
      {"height too long for any integer", [](ordered_json& l) { l["height"] = "123456789012345678901234"; },
       "\"height\" is 123456789012345678901234, outside 1..20"},
      {"width too large for an integer in the file", [](ordered_json& l) { l["width"] = 1e20; },
       "\"width\" is 1e+20, outside 1..20"},
      {"stars missing", [](ordered_json& l) { l["properties"].erase("score_2_star"); }, "\"score_2_star\" is missing"},
      {"stars falling", [](ordered_json& l) { l["properties"]["score_3_star"] = "150"; }, "star scores must rise"},
      {"no cake", [](ordered_json& l) { l["properties"].erase("cake"); }, "\"cake\" is missing"},
      {"no target text", [](ordered_json& l) { l["properties"].erase("target_text"); }, "\"target_text\" is missing"},
      {"property not scalar", [](ordered_json& l) { l["properties"]["moves"] = ordered_json::array({1}); },
       "\"moves\" is not text or a number"},
      {"column marker outside", [](ordered_json& l) { l["properties"]["collectible_collect_marker"] = "0,3"; },
       "has 3, outside 0..2"},
      {"node marker outside", [](ordered_json& l) { l["properties"]["collectible_collect_node_marker"] = "9"; },
       "has 9, outside 0..8"},
      {"generate marker negative", [](ordered_json& l) { l["properties"]["collectible_generate_marker"] = "-1"; },
       "has -1"},
      {"gingerbread without weights", [](ordered_json& l) { l["properties"]["gingerbread"] = "1,0,0,0,0,0"; },
       "\"gingerbread_weight\" is missing"},
      {"generated gingerbread without colours",
       [](ordered_json& l) { l["properties"]["gingerbread_generate_marker"] = "1"; },
       "no gingerbread colour has a positive weight"},
  };

  // A good level is loaded first, so that there is a state which a refused load could damage.
  ASSERT_TRUE(Load(SmallLevel())) << fault_;
  const std::string before = LevelSummary(*loader_);
  // Compared on its own because names outlive a level: an id left behind by a refused file would
  // change how later levels are read.
  const TileNames namesBefore = loader_->names;
  for (const Malformed& c : cases) {
    ordered_json level = SmallLevel();
    level["tilesets"][0]["tiles"]["900"] = {{"image", "tiles/green.png"}};  // a new id must not stick
    c.spoil(level);
    EXPECT_FALSE(Load(level)) << c.what;
    // The expectations do not stop the loop, so one run reports every case that fails.
    EXPECT_NE(fault_.find(c.fault), std::string::npos) << c.what << ": " << fault_;
    // A search from position 0 that finds its text at 0 is a prefix test: the fault has to open
    // with the label given by Load.
    EXPECT_EQ(fault_.rfind("test level: ", 0), 0u) << fault_;
    EXPECT_EQ(LevelSummary(*loader_), before) << c.what;
    EXPECT_EQ(loader_->names, namesBefore) << c.what;
  }
}

TEST_F(LevelLoaderTest, RandomGingerbreadAndRockCandyNeedOnlyTheCookieColours) {
  // The board gives them a cookie colour, so no gingerbread weights are needed.
  ordered_json level = SmallLevel();
  Layer(level, "item_layer")["data"][4] = Gid("generic_gingerbread");
  Layer(level, "item_layer")["data"][5] = Gid("generic_rock_candy");
  ASSERT_TRUE(Load(level)) << fault_;
  EXPECT_EQ(loader_->itemLayerData[4], ITEM_TYPE::GINGERBREAD_RANDOM);
  EXPECT_EQ(loader_->itemLayerData[5], ITEM_TYPE::ROCK_CANDY_RANDOM);
  // Nothing is listed here because the level has no "gingerbread" property; the generic pieces
  // alone must not call for one.
  EXPECT_TRUE(loader_->usingGingerbreads.empty());
  EXPECT_TRUE(loader_->warnings.empty());
}

TEST_F(LevelLoaderTest, AStartThatCanNeverOfferAMoveIsWarnedAbout) {
  struct Case {
    const char* what;
    std::vector<const char*> pieces;  // the 3 × 3 item layer, row by row
    std::vector<int> cages;           // cells under a cage
    bool warned;
  };
  const char* C = "chocolate_1";
  // Each case turns on one rule: a swap that already makes a move, a random piece, or a cookie
  // free to be re-coloured keeps the warning away. In the last case, swapping the green
  // gingerbread at (0, 2) with the blue one at (1, 2) below it makes the top row blue gingerbread,
  // blue breaker, blue gingerbread, which is a match.
  const std::vector<Case> cases = {
      {"a breaker walled in by chocolate", {C, C, C, C, "blue_column_breaker", C, C, C, C}, {}, true},
      {"two breakers side by side", {C, C, C, C, "blue_column_breaker", "green_row_breaker", C, C, C}, {}, false},
      {"caged cookies cannot be re-coloured",
       {"blue", "green", "blue", "green", "blue", "green", "orange", "orange", "green"}, {0, 1, 2, 3, 4, 5, 6, 7, 8},
       true},
      {"a movable cookie can be re-coloured", {C, C, C, C, "blue", C, C, C, C}, {}, false},
      {"a random cookie may make a move", {C, C, C, C, "random_item", C, C, C, C}, {}, false},
      {"gingerbread lines up with a breaker of its colour",
       {"blue_gingerbread", "blue_x_breaker", "green_gingerbread", C, C, "blue_gingerbread", C, C, C}, {}, false},
  };
  for (const Case& c : cases) {
    ordered_json level = SmallLevel();
    ordered_json& items = Layer(level, "item_layer")["data"];
    ordered_json& cages = Layer(level, "cage_layer")["data"];
    // All nine pieces are replaced and SmallLevel's own cage is removed, so that only the cages
    // listed in the case remain. The waffle in the centre stays.
    for (std::size_t k = 0; k < 9; ++k) {
      items[k] = Gid(c.pieces[k]);
      cages[k] = 0;
    }
    for (int k : c.cages) cages[static_cast<std::size_t>(k)] = Gid("cage_1");
    ASSERT_TRUE(Load(level)) << c.what << ": " << fault_;
    // Looks for this one warning and lets others pass, so a new kind of warning does not break the
    // cases.
    const bool warned = std::find(loader_->warnings.begin(), loader_->warnings.end(),
                                  "the start has no move, and no movable cookie that a reshuffle could re-colour") !=
                        loader_->warnings.end();
    EXPECT_EQ(warned, c.warned) << c.what;
  }
}

TEST_F(LevelLoaderTest, AGingerbreadTargetWithNoColumnToCreateItInIsWarnedAbout) {
  const std::string warning =
      "a gingerbread target but no gingerbread_generate_marker: no gingerbread is created, only the gingerbread "
      "placed on the board counts";
  // The two runs differ in the marker alone: no column, then column 1. That pins the warning to
  // the missing column and not to the target or the weights.
  for (const char* markers : {"", "1"}) {
    ordered_json level = SmallLevel();
    level["properties"]["gingerbread"] = "1,0,0,0,0,0";
    level["properties"]["gingerbread_weight"] = "1,0,0,0,0,0";
    level["properties"]["gingerbread_max_on_board"] = "2";
    level["properties"]["gingerbread_generate_marker"] = markers;
    level["properties"]["target_3"] = "11,4";
    ASSERT_TRUE(Load(level)) << markers << ": " << fault_;
    const bool warned =
        std::find(loader_->warnings.begin(), loader_->warnings.end(), warning) != loader_->warnings.end();
    // The warning is expected just when the marker text has no characters.
    EXPECT_EQ(warned, *markers == '\0') << "markers \"" << markers << "\"";
  }
}

// The bottom row is indexes 6, 7 and 8, one case per column: a chocolate piece on a normal floor,
// a pass-through floor, and no floor at all. Pieces are taken off the last two cells.
TEST_F(LevelLoaderTest, AGingerbreadColumnWhoseBottomCellCannotMakeOneIsWarnedAbout) {
  ordered_json level = SmallLevel();
  Layer(level, "item_layer")["data"][6] = Gid("chocolate_2");
  Layer(level, "tile_layer")["data"][7] = Gid("pass_through_tile");
  Layer(level, "item_layer")["data"][7] = 0;
  Layer(level, "tile_layer")["data"][8] = 0;
  Layer(level, "item_layer")["data"][8] = 0;
  level["properties"]["gingerbread"] = "1,0,0,0,0,0";
  level["properties"]["gingerbread_weight"] = "1,0,0,0,0,0";
  level["properties"]["gingerbread_max_on_board"] = "2";
  level["properties"]["gingerbread_generate_marker"] = "0,1,2";
  level["properties"]["target_3"] = "11,4";
  ASSERT_TRUE(Load(level)) << fault_;
  // The whole list is compared, so the order of the markers, the (row, column) form of the cells
  // and the lack of other warnings are all checked.
  EXPECT_EQ(loader_->warnings,
            (std::vector<std::string>{
                "gingerbread_generate_marker 0: the bottom cell (2, 0) starts with chocolate_2, which cannot turn "
                "into gingerbread, so none is made there while it stays",
                "gingerbread_generate_marker 1: the bottom cell (2, 1) cannot hold a piece, so no gingerbread is "
                "ever made there",
                "gingerbread_generate_marker 2: the bottom cell (2, 2) cannot hold a piece, so no gingerbread is "
                "ever made there"}));
}

TEST_F(LevelLoaderTest, TextThatIsNotALevelIsRefused) {
  // Covers text cut short, valid JSON whose top is not an object, and bytes that are not UTF-8. In
  // the last one the JSON structure is sound, but 0xC3 must be followed by a continuation byte and
  // 0x28 is none. An exception that escaped the loader would fail the test too.
  for (const char* text : {"", "{", "[]", "null", "{\"width\": }", "\xff\xfe", "{\"a\":\"\xc3\x28\"}"}) {
    std::string fault;
    EXPECT_FALSE(loader_->LoadLevelText(text, "junk", fault)) << text;
    EXPECT_FALSE(fault.empty());
  }
}

TEST_F(LevelLoaderTest, ALargeFileIsReadOrRefusedAtOnce) {
  // A tileset of `count` tiles beyond the small level's own, in either of Tiled's forms; written
  // as text, for a JSON object that large is itself built in quadratic time.
  const auto withTiles = [](int count, bool arrayForm) {
    // Called without an indent, dump writes no spaces, so the search for the key, colon and
    // bracket below finds them side by side.
    std::string text = arrayForm ? AsTiledArrayForm(SmallLevel()).dump() : SmallLevel().dump();
    const std::string open = arrayForm ? "\"tiles\":[" : "\"tiles\":{";
    std::string more;
    for (int k = 0; k < count; ++k) {
      // Counting from 1000 keeps clear of the catalog's ids, which run from 0 to 80.
      const std::string id = std::to_string(1000 + k);
      // Each piece ends in a comma, which is valid because the new tiles go in front of those
      // already there.
      more += arrayForm ? "{\"id\":" + id + ",\"image\":\"t/g.png\"}," : "\"" + id + "\":{\"image\":\"t/g.png\"},";
    }
    text.insert(text.find(open) + open.size(), more);
    return text;
  };
  const int shipped = static_cast<int>(TileCatalog().size());
  struct Case {
    const char* what;
    std::string text;
    const char* fault;  // empty: the level loads
  };
  // The first case adds 4096 - 81 = 4015 tiles and lands exactly on the limit. The second has
  // 36000 + 81 = 36081 tiles; at 27 or 28 bytes each the added ones take 999,000 bytes, so the
  // file passes the size limit of 1,048,576 and is refused by the tile count. The third is about 3
  // MB and stops at the size. The last is a good level followed by spaces, so nothing but its size
  // can refuse it.
  const Case cases[] = {
      {"a tileset of as many tiles as a level may use", withTiles(4096 - shipped, false), ""},
      {"a tileset of 36,000 tiles in under 1 MiB", withTiles(36000, false), "has 36081 tiles, more than the 4096"},
      {"a tileset of 100,000 tiles as Tiled writes it", withTiles(100000, true), "bytes, more than the 1 MiB"},
      {"16 MiB", SmallLevel().dump() + std::string((16 << 20) - 20000, ' '), "bytes, more than the 1 MiB"},
  };
  // Placed in the temporary folder, so TearDown removes it.
  const fs::path file = assets_ / "large.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(file, std::ios::trunc) << c.text;
    std::string fault;
    // Started after the file is written, so the limit of two seconds covers the load alone. It is
    // there to catch work that grows with the square of the tile count.
    const auto started = std::chrono::steady_clock::now();
    const bool loaded = loader_->LoadLevelFile(file.string(), fault);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 2.0);
    // A case without an expected fault must load, and the others must not.
    EXPECT_EQ(loaded, *c.fault == '\0') << fault;
    if (*c.fault) {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
      // LoadLevelFile labels its faults with the path it was given.
      EXPECT_EQ(fault.rfind(file.string() + ": ", 0), 0u) << fault;
    }
  }
}

TEST_F(LevelLoaderTest, DeepNestingIsRefusedWithItsReason) {
  ordered_json level = SmallLevel();
  ordered_json notes = 1;
  // The loop wraps the number in 63 arrays, and the level's own object makes 64, the deepest
  // nesting still accepted. It also shows that an unknown key such as "notes" does no harm.
  for (int depth = 1; depth < 64; ++depth) notes = ordered_json::array({notes});
  level["notes"] = notes;
  ASSERT_TRUE(Load(level)) << "a level nested 64 deep loads: " << fault_;

  // 100,000 nested arrays could exhaust the stack of a reader that recurses into them, so the
  // depth has to be noticed on the way in. The key "b" after them keeps the text a complete
  // object.
  const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"b\":0}";
  std::string fault;
  EXPECT_FALSE(loader_->LoadLevelText(deep, "deep.json", fault));
  EXPECT_EQ(fault, "deep.json: the file nests arrays and objects more than 64 levels deep");
}

TEST_F(LevelLoaderTest, MalformedFileIsLoggedOnceAndReported) {
  ordered_json level = SmallLevel();
  // A tenth entry in a layer of 3 × 3.
  Layer(level, "tile_layer")["data"].push_back(1);
  WriteLevel(5, level.dump());
  loader_->level = 5;
  EXPECT_FALSE(loader_->LoadLevel(false));
  // ASSERT guards the index below: with an empty log, log_[0] would be out of bounds.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "level 5: layer tile_layer has 10 entries, expected 9");
  // No level was loaded before, so any entry here would have come from the refused file.
  EXPECT_TRUE(loader_->tileLayerData.empty());
}

TEST_F(LevelLoaderTest, MissingLevelFileLeavesThePreviousLevel) {
  ASSERT_TRUE(loader_->LoadLevel(true));
  const std::string before = LevelSummary(*loader_);
  loader_->level = 12;
  EXPECT_FALSE(loader_->LoadLevel(false));
  ASSERT_EQ(log_.size(), 1u);
  // Only the start is compared; what follows "cannot " is left open. Unlike a malformed file, a
  // missing one is logged with its path as well as its number.
  EXPECT_EQ(log_[0].rfind("level 12 (levels/12.json): cannot ", 0), 0u) << log_[0];
  EXPECT_EQ(LevelSummary(*loader_), before);
}

TEST_F(LevelLoaderTest, FirstTilesetLoadedFixesTileNamesForTheRun) {
  ASSERT_TRUE(Load(SmallLevel())) << fault_;
  ordered_json second = SmallLevel();
  // Gid gives the entry, and one less is the tile id. The new path names the same id "purple",
  // with another folder and extension.
  second["tilesets"][0]["tiles"][std::to_string(Gid("blue") - 1)]["image"] = "other/path/purple.svg";
  ASSERT_TRUE(Load(second)) << fault_;
  EXPECT_EQ(loader_->itemLayerData[0], ITEM_TYPE::COOKIE_1);
  EXPECT_EQ(loader_->names.at(std::to_string(Gid("blue") - 1)), "blue");
  // One line over both loads: the first names the tiles silently, and the second reports the clash
  // and still succeeds.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("keeping \"blue\""), std::string::npos) << log_[0];
}

TEST_F(LevelLoaderTest, ALevelReadAgainOnTheSameThreadFollowsItsTextAndTheNamesKnown) {
  // A thread keeps its last parse for the bot's next game on a fresh loader; the same text read
  // with other tile names known, or a file written anew, must still read as if parsed afresh.
  ordered_json renamed = SmallLevel();
  // The same id now stands for "purple", so the result depends on whether the loader already knows
  // it as "blue".
  renamed["tilesets"][0]["tiles"][std::to_string(Gid("blue") - 1)]["image"] = "other/path/purple.svg";
  ASSERT_TRUE(Load(SmallLevel())) << fault_;
  ASSERT_TRUE(Load(renamed)) << fault_;
  EXPECT_EQ(loader_->itemLayerData[0], ITEM_TYPE::COOKIE_1) << "the names the loader had win";
  // The old loader has to go first, since a second one would not stay. The new loader knows no
  // names, so the very text just read must now give another piece; a kept parse that was matched
  // on text alone would return the old one.
  engine::DestroyImmediate(loader_->gameObject());
  loader_ = engine::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
  ASSERT_TRUE(Load(renamed)) << fault_;
  // Parsed with no names known, this is the reference for what the fresh loader should hold.
  const LevelParse fresh = ParseLevel(renamed.dump(), {});
  ASSERT_TRUE(fresh.ok) << fresh.fault;
  // Makes sure the two readings do differ; otherwise the comparison below would prove nothing.
  EXPECT_NE(fresh.data.itemLayerData[0], ITEM_TYPE::COOKIE_1);
  EXPECT_EQ(loader_->itemLayerData, fresh.data.itemLayerData);

  ordered_json longer = SmallLevel();
  longer["properties"]["moves"] = "31";
  loader_->level = 12;
  WriteLevel(12, SmallLevel().dump());
  ASSERT_TRUE(loader_->LoadLevel(false));
  EXPECT_EQ(loader_->moves, 15);
  // Same path and, with "31" for "15", the same length in bytes, so neither can tell the loader
  // that the file has changed.
  WriteLevel(12, longer.dump());
  ASSERT_TRUE(loader_->LoadLevel(false));
  EXPECT_EQ(loader_->moves, 31);
}

// Puts a tile of the wrong kind into each layer. A name counts only in the layer it belongs to:
// "blue" is a piece in the item layer and nothing among the floors.
TEST_F(LevelLoaderTest, TileNamesAreTranslatedPerLayer) {
  ordered_json level = SmallLevel();
  Layer(level, "tile_layer")["data"][0] = Gid("blue");
  Layer(level, "waffle_layer")["data"][0] = Gid("cage_1");
  Layer(level, "cage_layer")["data"][0] = Gid("waffle_2");
  Layer(level, "item_layer")["data"][3] = Gid("light_tile");
  // An entry of 0 is an ordinary empty cell, so the list of warnings below has no line for cell
  // (1, 1).
  Layer(level, "item_layer")["data"][4] = 0;
  // Id 200 with firstgid 1 is entry 201. Names are compared with case, so "Blue" is not the piece
  // "blue".
  level["tilesets"][0]["tiles"]["200"] = {{"image", "tiles/Blue.png"}};
  Layer(level, "item_layer")["data"][5] = 201;
  ASSERT_TRUE(Load(level)) << fault_;
  EXPECT_EQ(loader_->tileLayerData[0], TILE_TYPE::NONE);
  EXPECT_EQ(loader_->waffleLayerData[0], WAFFLE_TYPE::NONE);
  EXPECT_EQ(loader_->cageLayerData[0], CAGE_TYPE::NONE);
  EXPECT_EQ(loader_->itemLayerData[3], ITEM_TYPE::NONE);
  EXPECT_EQ(loader_->itemLayerData[4], ITEM_TYPE::NONE);
  EXPECT_EQ(loader_->itemLayerData[5], ITEM_TYPE::NONE);
  // Each is loaded as nothing, and said so by its cell.
  EXPECT_EQ(loader_->warnings,
            (std::vector<std::string>{
                "cell (0, 0): tile_layer has tile \"blue\", which is not a floor; the cell gets none",
                "cell (0, 0): waffle_layer has tile \"cage_1\", which is not a waffle; the cell gets none",
                "cell (1, 0): item_layer has tile \"light_tile\", which is not a piece; the cell gets none",
                "cell (1, 2): item_layer has tile \"Blue\", which is not a piece; the cell gets none",
                "cell (0, 0): cage_layer has tile \"waffle_2\", which is not a cage; the cell gets none"}));

  // These take a layer entry, not a tile id, and use the names known from the load.
  EXPECT_EQ(loader_->DataToItemType(0), ITEM_TYPE::NONE);
  EXPECT_EQ(loader_->DataToTileType(0), TILE_TYPE::NONE);
  EXPECT_EQ(loader_->DataToItemType(Gid("yellow_x_breaker")), ITEM_TYPE::COOKIE_6_X_BREAKER);
  EXPECT_EQ(loader_->DataToTileType(Gid("blue")), TILE_TYPE::NONE);
  EXPECT_EQ(loader_->DataToTileType(Gid("dark_tile")), TILE_TYPE::DARD_TILE);
  EXPECT_EQ(loader_->DataToWaffleType(Gid("waffle_3")), WAFFLE_TYPE::WAFFLE_3);
  EXPECT_EQ(loader_->DataToCageType(Gid("cage_1")), CAGE_TYPE::CAGE_1);
  // An entry outside the tileset gives NONE here, while the same entry inside a level file makes
  // the load fail.
  EXPECT_EQ(loader_->DataToItemType(100000), ITEM_TYPE::NONE);
}

TEST_F(LevelLoaderTest, TileCatalogKnowsEveryNameOnce) {
  const auto& catalog = TileCatalog();
  // Gid and Tileset build their numbers from the position in the catalog, and the counts in
  // ALargeFileIsReadOrRefusedAtOnce rest on 81 as well, so a new tile means changing both tests.
  ASSERT_EQ(catalog.size(), 81u);
  std::set<std::string> names;
  // The second part of insert's result is false when the name was already in the set.
  for (const TileEntry& entry : catalog) EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
  EXPECT_EQ(ItemTypeFromName("collectible_20"), ITEM_TYPE::COLLECTIBLE_20);
  EXPECT_EQ(ItemTypeFromName("purple_rock_candy"), ITEM_TYPE::ROCK_CANDY_4);
  EXPECT_EQ(ItemTypeFromName("generic_gingerbread"), ITEM_TYPE::GINGERBREAD_RANDOM);
  EXPECT_EQ(ItemTypeFromName("chocolate_6"), ITEM_TYPE::CHOCOLATE_6_LAYER);
  EXPECT_EQ(ItemTypeFromName("BLUE"), ITEM_TYPE::NONE);
  EXPECT_EQ(TileTypeFromName("pass_through_tile"), TILE_TYPE::PASS_THROUGH);
}

TEST_F(LevelLoaderTest, TargetsAndColourLists) {
  struct Case {
    const char* target;
    TARGET_TYPE type;
    int amount, color;
  };
  // A type with no amount, such as "7", counts as no target, though "4,0" is refused elsewhere. In
  // "6,3,2,9" the third and fourth values are dropped, for that type has no colour. Spaces around
  // the numbers do not matter.
  const Case cases[] = {
      {"2,20,3", TARGET_TYPE::COOKIE, 20, 3},
      {"", TARGET_TYPE::NONE, 0, 0},
      {"0", TARGET_TYPE::NONE, 0, 0},
      {"7", TARGET_TYPE::NONE, 0, 0},
      {"6,3,2,9", TARGET_TYPE::COLUMN_ROW_BREAKER, 3, 0},
      {"1,0", TARGET_TYPE::SCORE, 0, 0},
      {" 13 , 8 ", TARGET_TYPE::ROCK_CANDY, 8, 0},
  };
  // The fourth target is used because the first two stay valid and keep the level loadable when
  // the case itself gives no target.
  for (const Case& c : cases) {
    ordered_json level = SmallLevel();
    level["properties"]["target_4"] = c.target;
    ASSERT_TRUE(Load(level)) << c.target << ": " << fault_;
    EXPECT_EQ(loader_->target4Type, c.type) << c.target;
    EXPECT_EQ(loader_->target4Amount, c.amount) << c.target;
    EXPECT_EQ(loader_->target4Color, c.color) << c.target;
  }

  ordered_json level = SmallLevel();
  // Colours 2, 4 and 6 are in use. Their weights are picked by position out of "5,2,5,3,5,4",
  // which gives 2, 3, 4; the fives belong to unused colours and must not show up.
  level["properties"]["cookies"] = "0,1,0,1,0,1";
  level["properties"]["cookies_weight"] = "5,2,5,3,5,4";
  level["properties"]["gingerbread"] = "0,0,1,0,0,1";
  level["properties"]["gingerbread_weight"] = "0,0,4,0,0,1";
  // The blank entry in the middle is skipped, so the result is {0, 2}, with no 0 put in its place.
  level["properties"]["gingerbread_generate_marker"] = "0,,2";
  // SmallLevel asks for colour 1, which is no longer in use and would make the load fail, so the
  // target moves to colour 6.
  level["properties"]["target_1"] = "2,10,6";
  ASSERT_TRUE(Load(level)) << fault_;
  EXPECT_EQ(loader_->usingCookies,
            (std::vector<ITEM_TYPE>{ITEM_TYPE::COOKIE_2, ITEM_TYPE::COOKIE_4, ITEM_TYPE::COOKIE_6}));
  EXPECT_EQ(loader_->usingColors, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(loader_->cookieWeight, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(loader_->usingGingerbreads, (std::vector<ITEM_TYPE>{ITEM_TYPE::GINGERBREAD_3, ITEM_TYPE::GINGERBREAD_6}));
  EXPECT_EQ(loader_->gingerbreadWeight, (std::vector<int>{4, 1}));
  EXPECT_EQ(loader_->gingerbreadMarkers, (std::vector<int>{0, 2}));

  // A weight list that is present but blank is accepted and leaves no gingerbread in use. The
  // generate marker has to go with it, because a column that makes gingerbread needs a colour of
  // positive weight.
  level["properties"]["gingerbread_weight"] = "";
  level["properties"].erase("gingerbread_generate_marker");
  ASSERT_TRUE(Load(level)) << fault_;
  EXPECT_TRUE(loader_->usingGingerbreads.empty());
}

TEST_F(LevelLoaderTest, CollectibleExitsAndSourcesOnCellsWithoutAPieceAreWarned) {
  ordered_json level = SmallLevel();
  Layer(level, "tile_layer")["data"][7] = 0;
  Layer(level, "item_layer")["data"][7] = 0;
  Layer(level, "tile_layer")["data"][8] = Gid("pass_through_tile");
  Layer(level, "item_layer")["data"][8] = 0;
  Layer(level, "tile_layer")["data"][0] = 0;  // above a good exit, out of the bottom row
  Layer(level, "item_layer")["data"][0] = 0;
  level["properties"]["collectible_collect_marker"] = "0,1,2";
  // Column markers name a column and mean its bottom or top cell, while node markers name a cell
  // by index: 3 is (1, 0), which is fine, 0 is (0, 0) and 8 is (2, 2).
  level["properties"]["collectible_collect_node_marker"] = "3,0,8";
  level["properties"]["collectible_generate_marker"] = "0,1";
  ASSERT_TRUE(Load(level)) << fault_;
  // Column 0 gets no warning as an exit although its top cell is gone, for only the bottom cell
  // counts there; as a source it gets one, for there the top cell counts.
  EXPECT_EQ(loader_->warnings,
            (std::vector<std::string>{
                "collectible_collect_marker 1: the bottom cell (2, 1) cannot hold a piece, so no collectible ever "
                "leaves there",
                "collectible_collect_marker 2: the bottom cell (2, 2) cannot hold a piece, so no collectible ever "
                "leaves there",
                "collectible_collect_node_marker 0: the cell (0, 0) cannot hold a piece, so no collectible ever "
                "leaves there",
                "collectible_collect_node_marker 8: the cell (2, 2) cannot hold a piece, so no collectible ever "
                "leaves there",
                "collectible_generate_marker 0: the top cell (0, 0) cannot hold a piece, so no collectible is ever "
                "made there"}));
}

// A collectible moves only by swaps with its neighbours and by falling (through pass-through
// cells, or slipping down past a corner); one that can get to no exit that way is warned about.
TEST_F(LevelLoaderTest, ACollectibleThatCanReachNoExitIsWarnedAbout) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, const char*>> floors;  // cells given another floor ("" for none)
    std::vector<std::pair<int, const char*>> pieces;  // cells given another piece
    const char* exits;                                 // collectible_collect_marker
    const char* made;                                  // collectible_generate_marker
    std::vector<std::string> warnings;
  };
  // With cells 3 and 7 gone, the piece at (2, 0) has lost its only two neighbours, above and to
  // the right, and cannot get to the exit in column 2. In the last case the whole middle column is
  // gone: pieces made in column 0 fall to their exit, those made in column 2 have no way across,
  // so only marker 2 is reported.
  const std::vector<Case> cases = {
      {"it falls to the exit below it", {}, {{4, "collectible_1"}}, "1", "", {}},
      {"it falls through a pass-through cell", {{4, "pass_through_tile"}}, {{1, "collectible_1"}, {4, ""}}, "1", "",
       {}},
      {"it is swapped along the bottom row to the exit", {}, {{6, "collectible_2"}}, "2", "", {}},
      {"there is no exit", {}, {{4, "collectible_1"}}, "", "",
       {"collectibles but no exit a piece can stand on (collectible_collect_marker, "
        "collectible_collect_node_marker), so none ever leaves the board"}},
      {"cells without floor wall it in", {{3, ""}, {7, ""}}, {{3, ""}, {6, "collectible_3"}, {7, ""}}, "2", "",
       {"collectible_3 at cell (2, 0) can reach no exit, so it never leaves the board"}},
      {"new ones are made beyond a column without floor", {{1, ""}, {4, ""}, {7, ""}},
       {{1, ""}, {4, ""}, {7, ""}}, "0", "0,2",
       {"collectible_generate_marker 2: a collectible made at the top cell (0, 2) can reach no exit, so it never "
        "leaves the board"}},
  };
  for (const Case& c : cases) {
    ordered_json level = SmallLevel();
    // SmallLevel has a cage on cell 6, where two of the cases put their collectible; the cases are
    // about floors and exits alone.
    Layer(level, "cage_layer")["data"] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const auto& [cell, floor] : c.floors)
      Layer(level, "tile_layer")["data"][static_cast<std::size_t>(cell)] = *floor ? Gid(floor) : 0;
    for (const auto& [cell, piece] : c.pieces)
      Layer(level, "item_layer")["data"][static_cast<std::size_t>(cell)] = *piece ? Gid(piece) : 0;
    // Asks for two of collectible 1, so that the level has a use for collectibles in every case,
    // including those with none on the board at the start.
    level["properties"]["target_3"] = "5,2,1";
    level["properties"]["collectible_collect_marker"] = c.exits;
    level["properties"]["collectible_generate_marker"] = c.made;
    level["properties"]["collectible_max_on_board"] = "1";
    ASSERT_TRUE(Load(level)) << c.what << ": " << fault_;
    EXPECT_EQ(loader_->warnings, c.warnings) << c.what;
  }
}

TEST_F(LevelLoaderTest, WeightedDrawsFollowTheWeights) {
  ordered_json level = SmallLevel();
  level["properties"]["gingerbread"] = "0,1,0,0,1,0";
  // Colours 2 and 5 are in use with weights 1 and 0, so each draw must give colour 2. The nines
  // belong to unused colours; a draw that read the wrong positions would soon show them.
  level["properties"]["gingerbread_weight"] = "9,1,9,9,0,9";
  ASSERT_TRUE(Load(level)) << fault_;
  std::map<ITEM_TYPE, int> cookies;
  std::map<int, int> colors;
  constexpr int kDraws = 5000;
  for (int n = 0; n < kDraws; ++n) {
    ++cookies[loader_->RandomCookie()];
    ++colors[loader_->RandomColor()];
    EXPECT_EQ(loader_->RandomGingerbread(), ITEM_TYPE::GINGERBREAD_2);
  }
  // Checked before the lookups below, because operator[] adds a missing key. Three entries also
  // mean that no NONE was drawn.
  ASSERT_EQ(cookies.size(), 3u);
  // The weights 3, 1, 1 add up to 5, so 3000 of 5000 draws are expected for the first cookie and
  // 1000 for each other. The margin of 200 is more than five standard deviations (about 35 and
  // 28), so chance alone hardly ever fails the test.
  EXPECT_NEAR(cookies[ITEM_TYPE::COOKIE_1], kDraws * 3 / 5, kDraws / 25);
  EXPECT_NEAR(cookies[ITEM_TYPE::COOKIE_2], kDraws / 5, kDraws / 25);
  EXPECT_NEAR(cookies[ITEM_TYPE::COOKIE_3], kDraws / 5, kDraws / 25);
  ASSERT_EQ(colors.size(), 3u);
  EXPECT_NEAR(colors[1], kDraws * 3 / 5, kDraws / 25);
}

// With no weights to draw from, the result is the empty value of each kind instead of an error.
TEST_F(LevelLoaderTest, DrawsBeforeAnyLevelGiveNothing) {
  EXPECT_EQ(loader_->RandomCookie(), ITEM_TYPE::NONE);
  EXPECT_EQ(loader_->RandomColor(), 0);
  EXPECT_EQ(loader_->RandomGingerbread(), ITEM_TYPE::NONE);
}

TEST_F(LevelLoaderTest, ClearKeepsNamesAndTheLevelsScalars) {
  ordered_json level = SmallLevel();
  level["properties"]["collectible_max_on_board"] = "2";
  level["properties"]["collectible_collect_marker"] = "1";
  ASSERT_TRUE(Load(level)) << fault_;
  // Set after the load and different from any number used there, so a later 4 can only mean that
  // Clear left it alone.
  loader_->level = 4;
  loader_->Clear();
  EXPECT_TRUE(loader_->itemLayerData.empty() && loader_->tileLayerData.empty() && loader_->usingCookies.empty() &&
              loader_->cookieWeight.empty() && loader_->collectibleCollectColumnMarkers.empty());
  // The targets and the limit on the board are reset along with the lists; the size, moves, star
  // scores and text below are not.
  EXPECT_EQ(loader_->target1Type, TARGET_TYPE::NONE);
  EXPECT_EQ(loader_->target1Amount, 0);
  EXPECT_EQ(loader_->target1Color, 0);
  EXPECT_EQ(loader_->collectibleMaxOnBoard, 0);
  EXPECT_EQ(loader_->level, 4);
  EXPECT_EQ(loader_->column, 3);
  EXPECT_EQ(loader_->moves, 15);
  EXPECT_EQ(loader_->score2Star, 200);
  EXPECT_EQ(loader_->targetText, "Collect 10 blue cookies");
  // Names have to survive, since the first tileset loaded fixes them for the levels that follow.
  EXPECT_FALSE(loader_->names.empty());
}

TEST_F(LevelLoaderTest, SecondLoaderRemovesItself) {
  ASSERT_EQ(LevelLoader::instance, loader_);
  // The handle turns false once its object is destroyed, so it can be tested after the frame,
  // where a plain pointer could not.
  engine::Ref<engine::GameObject> second(engine::GameObject::Create("LevelLoader"));
  second->AddComponent<LevelLoader>();
  // The second loader's object is expected to be gone once this single frame has run.
  engine_->Frame(1.0 / 64);
  EXPECT_FALSE(second);
  EXPECT_EQ(LevelLoader::instance, loader_);
  // The first loader's object is held by the engine's survivors scene, not by an ordinary one.
  EXPECT_EQ(loader_->gameObject()->scene(), &engine_->survivors());
}

}  // namespace
