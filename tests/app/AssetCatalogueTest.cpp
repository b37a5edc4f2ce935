/*
 * Holds the asset folder against what the game's code asks of it. A table pairs Configure's path
 * operations with the kind of asset each must lead to, and the first test walks it through the
 * sprite catalogue down to the files on disk. The others check the level editor's tile pictures
 * against the tileset, the floor's border pieces on a real board, and that a catalogue with an
 * oversized sprite is refused. Helpers record a failed expectation and return an empty value, so a
 * broken input is reported by name and does not crash the walk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BotGame.h"
#include "app/SpriteCatalogue.h"
#include "board/Board.h"
#include "board/Node.h"
#include "board/Tile.h"
#include "content/Configure.h"
#include "content/LevelParser.h"
#include "content/TileCatalog.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

// The tests also reach the source tree through this folder, so src has to lie beside it.
const std::string kAssets = engine::EngineOptions{}.assetFolder;

// What stands behind an asset path.
enum class Use {
  SPRITE,  // a template drawn with one picture
  EFFECT,  // a pooled particle effect or a stripe
  FOLDER,  // border pieces: the border's name is appended
  CODE,    // built by code from other pictures (the cell, the tutorial steps)
};

// The path is kept as a function pointer, so Configure is asked only when a test runs and not
// while the table is built. The name must be spelt as in the header, because the two are compared
// as text.
struct Operation {
  const char* name;
  std::string (*path)();
  Use use;
};

// One word gives both the name and the pointer: OP(Cookie1, SPRITE) becomes Operation{"Cookie1",
// &Configure::Cookie1, Use::SPRITE}.
#define OP(name, use) Operation{#name, &Configure::name, Use::use}

// A new operation in Configure needs a row here, or the first test fails on the comparison of
// names. The order of rows has no effect on the result.
const std::vector<Operation> kOperations = {
    OP(NodePrefab, CODE),
    OP(LightTilePrefab, SPRITE), OP(DarkTilePrefab, SPRITE), OP(NoneTilePrefab, SPRITE),
    OP(TileBorderTop, FOLDER), OP(TileBorderBottom, FOLDER), OP(TileBorderLeft, FOLDER), OP(TileBorderRight, FOLDER),
    OP(Cookie1, SPRITE), OP(Cookie2, SPRITE), OP(Cookie3, SPRITE), OP(Cookie4, SPRITE), OP(Cookie5, SPRITE),
    OP(Cookie6, SPRITE),
    OP(Cookie1ColumnBreaker, SPRITE), OP(Cookie2ColumnBreaker, SPRITE), OP(Cookie3ColumnBreaker, SPRITE),
    OP(Cookie4ColumnBreaker, SPRITE), OP(Cookie5ColumnBreaker, SPRITE), OP(Cookie6ColumnBreaker, SPRITE),
    OP(Cookie1RowBreaker, SPRITE), OP(Cookie2RowBreaker, SPRITE), OP(Cookie3RowBreaker, SPRITE),
    OP(Cookie4RowBreaker, SPRITE), OP(Cookie5RowBreaker, SPRITE), OP(Cookie6RowBreaker, SPRITE),
    OP(Cookie1BombBreaker, SPRITE), OP(Cookie2BombBreaker, SPRITE), OP(Cookie3BombBreaker, SPRITE),
    OP(Cookie4BombBreaker, SPRITE), OP(Cookie5BombBreaker, SPRITE), OP(Cookie6BombBreaker, SPRITE),
    OP(Cookie1XBreaker, SPRITE), OP(Cookie2XBreaker, SPRITE), OP(Cookie3XBreaker, SPRITE),
    OP(Cookie4XBreaker, SPRITE), OP(Cookie5XBreaker, SPRITE), OP(Cookie6XBreaker, SPRITE),
    OP(CookieRainbow, SPRITE), OP(Marshmallow, SPRITE),
    OP(Gingerbread1, SPRITE), OP(Gingerbread2, SPRITE), OP(Gingerbread3, SPRITE), OP(Gingerbread4, SPRITE),
    OP(Gingerbread5, SPRITE), OP(Gingerbread6, SPRITE), OP(GingerbreadGeneric, SPRITE),
    OP(Chocolate1, SPRITE), OP(Chocolate2, SPRITE), OP(Chocolate3, SPRITE), OP(Chocolate4, SPRITE),
    OP(Chocolate5, SPRITE), OP(Chocolate6, SPRITE),
    OP(RockCandy1, SPRITE), OP(RockCandy2, SPRITE), OP(RockCandy3, SPRITE), OP(RockCandy4, SPRITE),
    OP(RockCandy5, SPRITE), OP(RockCandy6, SPRITE), OP(RockCandyGeneric, SPRITE),
    OP(Collectible1, SPRITE), OP(Collectible2, SPRITE), OP(Collectible3, SPRITE), OP(Collectible4, SPRITE),
    OP(Collectible5, SPRITE), OP(Collectible6, SPRITE), OP(Collectible7, SPRITE), OP(Collectible8, SPRITE),
    OP(Collectible9, SPRITE), OP(Collectible10, SPRITE), OP(Collectible11, SPRITE), OP(Collectible12, SPRITE),
    OP(Collectible13, SPRITE), OP(Collectible14, SPRITE), OP(Collectible15, SPRITE), OP(Collectible16, SPRITE),
    OP(Collectible17, SPRITE), OP(Collectible18, SPRITE), OP(Collectible19, SPRITE), OP(Collectible20, SPRITE),
    OP(CollectibleBox, SPRITE), OP(ColumnRowBreaker, SPRITE), OP(GenericBombBreaker, SPRITE),
    OP(GenericXBreaker, SPRITE),
    OP(Waffle1, SPRITE), OP(Waffle2, SPRITE), OP(Waffle3, SPRITE), OP(Cage1, SPRITE),
    OP(BlueCookieExplosion, EFFECT), OP(GreenCookieExplosion, EFFECT), OP(OrangeCookieExplosion, EFFECT),
    OP(PurpleCookieExplosion, EFFECT), OP(RedCookieExplosion, EFFECT), OP(YellowCookieExplosion, EFFECT),
    OP(BreakerExplosion1, EFFECT), OP(BreakerExplosion2, EFFECT), OP(BreakerExplosion3, EFFECT),
    OP(BreakerExplosion4, EFFECT), OP(BreakerExplosion5, EFFECT), OP(BreakerExplosion6, EFFECT),
    OP(ColRowBreaker1, EFFECT), OP(ColRowBreaker2, EFFECT), OP(ColRowBreaker3, EFFECT),
    OP(ColRowBreaker4, EFFECT), OP(ColRowBreaker5, EFFECT), OP(ColRowBreaker6, EFFECT),
    OP(RainbowExplosion, EFFECT), OP(RingExplosion, EFFECT), OP(MarshmallowExplosion, EFFECT),
    OP(ChocolateExplosion, EFFECT), OP(BoosterActive, SPRITE), OP(StarExplode, EFFECT),
    OP(ColumnBreakerAnimation1, EFFECT), OP(ColumnBreakerAnimation2, EFFECT), OP(ColumnBreakerAnimation3, EFFECT),
    OP(ColumnBreakerAnimation4, EFFECT), OP(ColumnBreakerAnimation5, EFFECT), OP(ColumnBreakerAnimation6, EFFECT),
    OP(BigColumnBreakerAnimation1, EFFECT), OP(BigColumnBreakerAnimation2, EFFECT),
    OP(BigColumnBreakerAnimation3, EFFECT), OP(BigColumnBreakerAnimation4, EFFECT),
    OP(BigColumnBreakerAnimation5, EFFECT), OP(BigColumnBreakerAnimation6, EFFECT),
    OP(StarGold, SPRITE), OP(ProgressGoldStar, SPRITE), OP(Mask, SPRITE),
    OP(Level1Step1, CODE), OP(Level1Step2, CODE), OP(Level1Step3, CODE),
    OP(Level2Step1, CODE), OP(Level2Step2, CODE), OP(Level2Step3, CODE),
    OP(Level3Step1, CODE), OP(Level3Step2, CODE), OP(Level3Step3, CODE), OP(Level3Step4, CODE),
    OP(Level3Step5, CODE),
    OP(Level4Step1, CODE), OP(Level4Step2, CODE), OP(Level4Step3, CODE),
    OP(Level5Step1, CODE), OP(Level5Step2, CODE),
    OP(LoadingImage, SPRITE),
};

#undef OP

// A catalogue that fails to load marks the test as failed and a default one takes its place, so
// callers can go on without checking for a missing value.
[[nodiscard]] SpriteCatalogue Catalogue() {
  std::string fault;
  std::optional<SpriteCatalogue> catalogue = LoadSpriteCatalogue(kAssets + "/" + kSpriteCatalogueFile, fault);
  EXPECT_TRUE(catalogue) << fault;
  return catalogue.value_or(SpriteCatalogue{});
}

// Catalogue entries name their files from the sprites folder, not from the asset folder.
[[nodiscard]] bool SpriteExists(const std::string& file) {
  return !file.empty() && fs::is_regular_file(kAssets + "/sprites/" + file);
}

// Why `path` cannot be shown as `use` asks, or empty when it can.
[[nodiscard]] std::string Fault(const SpriteCatalogue& catalogue, const std::string& path, Use use) {
  // Checks run from the entry to its kind to its files, and the first fault found is the one
  // returned. The text continues a sentence that the caller starts with the path.
  const CatalogueEntry* entry = catalogue.Find(path);
  if (entry == nullptr) return "has no entry in the catalogue";
  if (use == Use::EFFECT) {
    if (!entry->effect) return "is listed as a sprite, but the game places an effect there";
    if (!SpriteExists(entry->effect->sprite)) return "shows particles of the missing " + entry->effect->sprite;
    // The flash is optional: an empty name means none and is no fault, while a name that is given
    // must lead to a file.
    if (!entry->effect->flashSprite.empty() && !SpriteExists(entry->effect->flashSprite))
      return "flashes the missing " + entry->effect->flashSprite;
    return {};
  }
  // The kinds have to agree in both directions, so an effect's entry is refused for a sprite even
  // if its pictures exist.
  if (entry->effect) return "is listed as an effect, but the game draws a sprite there";
  if (!SpriteExists(entry->sprite)) return "names the missing sprite " + entry->sprite;
  return {};
}

// Every asset operation Configure declares, read from its header, so that a new one cannot be
// left out of the walk.
[[nodiscard]] std::set<std::string> DeclaredOperations() {
  const std::optional<std::string> header = engine::ReadFile(kAssets + "/../src/content/Configure.h");
  EXPECT_TRUE(header) << "Configure.h not found next to the assets";
  std::set<std::string> names;
  // Only operations with an empty parameter list match. Configure::Cake takes a name, so it is not
  // found here and the cakes are walked separately.
  const std::regex operation(R"(static\s+std::string\s+(\w+)\(\s*\))");
  const std::string text = header.value_or("");
  // The matches point into the searched text, so it has to be a named string that outlives the
  // loop.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), operation); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  return names;
}

// Collects the cake numbers of the shipped levels. The tileset shares their folder but is not a
// level, so it is passed over. A level that does not parse fails the test and adds nothing, and a
// cake used by two levels is listed twice.
[[nodiscard]] std::vector<int> ShippedCakes() {
  std::vector<int> cakes;
  for (const fs::directory_entry& file : fs::directory_iterator(kAssets + "/levels")) {
    const std::string name = file.path().filename().string();
    if (file.path().extension() != ".json" || name == "tileset.json") continue;
    const LevelParse parse = ParseLevel(engine::ReadFile(file.path().string()).value_or(""), {});
    EXPECT_TRUE(parse.ok) << name << ": " << parse.fault;
    // A cake number of 0 means the level has no picture, the same limit the win popup uses.
    if (parse.ok && parse.data.cake >= 1) cakes.push_back(parse.data.cake);
  }
  return cakes;
}

TEST(AssetCatalogue, EveryPathTheGameAsksForHasItsSpriteOrEffect) {
  std::set<std::string> walked;
  for (const Operation& op : kOperations) walked.insert(op.name);
  const std::set<std::string> declared = DeclaredOperations();
  // An unreadable header gives an empty set. Stopping here keeps that from showing up as a long
  // list of differences in the next comparison.
  ASSERT_GT(declared.size(), 100u) << "the header was not read";
  EXPECT_EQ(walked, declared) << "every asset operation of Configure belongs in this walk";

  const SpriteCatalogue catalogue = Catalogue();
  for (const Operation& op : kOperations) {
    const std::string path = op.path();
    // Operations marked CODE have no file of their own to look for, so for them the comparison of
    // names above is the whole check.
    if (op.use == Use::SPRITE || op.use == Use::EFFECT) {
      const std::string fault = Fault(catalogue, path, op.use);
      EXPECT_EQ(fault, "") << "Configure::" << op.name << "() = \"" << path << "\" " << fault;
    } else if (op.use == Use::FOLDER) {
      // A border's name is appended directly, so the slash has to be part of the path. The pieces
      // themselves are checked on a board by BorderPieces.
      EXPECT_EQ(path.back(), '/') << op.name;
    }
  }

  const std::vector<int> cakes = ShippedCakes();
  EXPECT_FALSE(cakes.empty()) << "no shipped level names a cake";
  for (int cake : cakes) {
    // Built the same way as in UIWinPopup::Open: cake 2 asks for "cake_2_4".
    const std::string path = Configure::Cake("cake_" + std::to_string(cake) + "_4");
    const std::string fault = Fault(catalogue, path, Use::SPRITE);
    EXPECT_EQ(fault, "") << "a level's cake \"" << path << "\" " << fault;
  }
}

// Reads the width and height from the start of a PNG without decoding it. The 8-byte signature is
// followed by the header chunk's length and type, 4 bytes each, so the width starts at byte 16 and
// the height at byte 20. A missing file, one shorter than 24 bytes or one without the PNG letters
// gives no size.
[[nodiscard]] std::optional<std::pair<int, int>> PngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) || head[1] != 'P' || head[2] != 'N' || head[3] != 'G')
    return std::nullopt;
  // PNG stores numbers with the highest byte first: 0, 0, 1, 44 reads as 256 + 44 = 300.
  auto word = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  return std::pair{word(16), word(20)};
}

TEST(AssetCatalogue, EveryTileNameHasAnEditorPictureWhereTheTilesetLooks) {
  const SpriteCatalogue catalogue = Catalogue();
  // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
  // stops at the assertion below.
  const nlohmann::json tileset =
      nlohmann::json::parse(engine::ReadFile(kAssets + "/levels/tileset.json").value_or(""), nullptr, false);
  // The tileset is const, and reading a missing key from a const JSON object with [] is undefined,
  // so "tiles" must be known to exist before the loop.
  ASSERT_TRUE(tileset.is_object() && tileset.contains("tiles"));
  const std::pair<int, int> tileSize{tileset.value("tilewidth", 0), tileset.value("tileheight", 0)};
  for (std::size_t id = 0; id < TileCatalog().size(); ++id) {
    const std::string& name = TileCatalog()[id].name;
    const std::string* sprite = catalogue.TileSprite(name);
    EXPECT_TRUE(sprite && SpriteExists(*sprite)) << name << " has no sprite to draw its tile picture from";
    // The loader knows a tile by its picture's name, at the tile id the catalogue's order gives it.
    const nlohmann::json& tile = tileset["tiles"].value(std::to_string(id), nlohmann::json::object());
    // An id that the tileset lacks reads as an empty object and then as an empty image name, so
    // the failure names the id and nothing is thrown.
    EXPECT_EQ(tile.value("image", ""), "tiles/" + name + ".png") << "tile id " << id;
    // A picture that cannot be read has no size, and no size never equals a pair, so a missing
    // file fails here too.
    EXPECT_EQ(PngSize(kAssets + "/levels/tiles/" + name + ".png"), tileSize) << name << ".png";
  }
}

// Adds nothing to the fixture; it gives these tests a running game and a group name of their own.
class BorderPieces : public testing_support::GameFixture {};

// Holes chosen so that every side of the floor meets each of straight, bevelled and rounded ends
// on both of its ends.
constexpr const char* kHoles =
    "? ? ? # # ?\n"
    "? ? # ? ? ?\n"
    "? ? # ? # ?\n"
    "? ? # ? ? ?\n"
    "# ? ? ? ? #\n"
    "? # # ? ? ?\n";

TEST_F(BorderPieces, EveryBorderTheFloorAsksForHasItsSprite) {
  std::vector<std::string> missing;
  // Border pieces that cannot be made are noticed only through the log, so the sink has to be in
  // place before the board opens.
  engine::SetLogSinkForTesting([&](engine::LogLevel, std::string_view text) {
    if (text.find("no template") != std::string_view::npos) missing.emplace_back(text);
  });
  Open(kHoles);
  // The sink writes to a local vector, so it must be taken off before the test returns.
  engine::SetLogSinkForTesting({});

  std::set<std::string> names;
  for (const Node* node : board().nodes) {
    // Cells can be absent or have no floor, and those have no borders to look at.
    if (!node || !node->tile) continue;
    const engine::GameObject* floor = node->tile->gameObject();
    for (int k = 0; k < floor->childCount(); ++k) {
      const engine::GameObject* border = floor->GetChild(k);
      const auto* sprite = border->GetComponent<engine::SpriteRenderer>();
      if (!sprite) continue;
      names.insert(border->name);
      // This path is resolved from the asset folder itself, unlike catalogue entries, which
      // SpriteExists looks up under sprites.
      EXPECT_TRUE(fs::is_regular_file(kAssets + "/" + sprite->sprite)) << border->name << ": " << sprite->sprite;
    }
  }
  EXPECT_EQ(missing, std::vector<std::string>{});
  // Four sides, each with three kinds of end at one end and three at the other: 4 × 3 × 3 = 36.
  // Repeated pieces count once because the names are a set.
  EXPECT_EQ(names.size(), 36u) << "the picture no longer reaches every pair of ends on every side";
}

}  // namespace

namespace {

// Builds a temporary asset folder that differs from the real one in a single catalogue entry,
// starts a game on it and expects the first logged line to name the file and the entry at fault.
TEST(AssetCatalogue, ACatalogueWithASpriteTooLargeToDrawIsRefusedWhereTheBoardIsBuilt) {
  // The game's own assets, but for one board piece the size of a thousand screens.
  const fs::path assets = testing_support::MakeTempFolder("crumbleway-catalogue");
  // Links spare copying the assets. A relative link target is read from the link's own folder, so
  // kAssets has to be absolute for these to lead anywhere.
  for (const char* folder : {"audio", "levels", "config"}) fs::create_directory_symlink(fs::path(kAssets) / folder, assets / folder);
  // A real folder with one link per picture, so only SVG files directly under sprites appear in
  // it.
  fs::create_directory(assets / "sprites");
  for (const fs::directory_entry& file : fs::directory_iterator(fs::path(kAssets) / "sprites"))
    if (file.path().extension() == ".svg") fs::create_symlink(file.path(), assets / "sprites" / file.path().filename());
  nlohmann::ordered_json catalogue =
      nlohmann::ordered_json::parse(engine::ReadFile(kAssets + "/" + kSpriteCatalogueFile).value_or(""));
  catalogue["Prefabs/Cookies/blue"]["size"] = {10000, 10000};
  // The temporary stream closes at the end of this statement, so the whole catalogue is on disk
  // before the game reads it.
  std::ofstream(assets / kSpriteCatalogueFile) << catalogue.dump();

  std::vector<std::string> logged;
  engine::SetLogSinkForTesting([&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
  {
    // The inner block destroys the game while the sink is still in place, so lines logged on its
    // way out are collected too.
    BotGame game(1, 1, nullptr, assets.string());
    game.Start();
  }
  engine::SetLogSinkForTesting({});
  // Only the first line counts: a refusal logged after some other message fails the test. With
  // nothing logged the text is empty and the search below fails.
  const std::string said = logged.empty() ? "" : logged.front();
  EXPECT_NE(said.find((assets / kSpriteCatalogueFile).string() + ": cannot be read as a sprite catalogue (\"Prefabs/Cookies/blue\" needs a sprite and a size pair"),
            std::string::npos)
      << said;
  // Taking an error code keeps a failed clean-up from throwing. Removing the folder deletes the
  // links and not the assets they point to.
  std::error_code ignored;
  fs::remove_all(assets, ignored);
}

}  // namespace
