/*
 * Checks how the Configure record takes its values from a JSON tuning file, refuses bad ones, and
 * carries the player's lives across pause, quit and resume. Most refusal tests start from the
 * shipped file, spoil one thing, and expect both a fault text and a record whose fields have not
 * moved. The fixture supplies an engine and one record; tests that need another asset folder tear
 * the engine down and build their own. The engine clock and the life-bar hook are static, so they
 * are put back after each test. The catalogue test at the end needs no engine, since it reads only
 * static members.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Configure.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "progress/Lives.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::ordered_json;

// Parses the file anew on each call, so a caller may spoil its copy without touching the next one.
// An unreadable file is recorded as a failure here, and the "{}" fallback then keeps the
// dereference and the parse from failing on top of it.
ordered_json ShippedTuning() {
  auto text = engine::ReadFile(std::string(CRUMBLEWAY_ASSET_DIR) + "/" + Configure::tuningFile);
  EXPECT_TRUE(text);
  return ordered_json::parse(text.value_or("{}"));
}

class ConfigureTest : public testing_support::EngineFixture {
 protected:
  // The base SetUp comes first because the record is a component on a game object, which needs the
  // engine.
  void SetUp() override {
    EngineFixture::SetUp();
    configure = engine::GameObject::Create("Configure")->AddComponent<Configure>();
  }
  // Both resets undo static state that would outlive the engine. The hook may hold a lambda
  // capturing locals of a finished test body, so it is cleared before the base class tears the
  // engine down.
  void TearDown() override {
    Configure::onLifeBarResume = nullptr;
    engine::DateTime::SetClockForTesting({});
    EngineFixture::TearDown();
  }

  // Not owned: the game object holds the component, so this pointer dangles once a test resets the
  // engine. Such tests use the record they create afterwards instead.
  Configure* configure = nullptr;
};

TEST_F(ConfigureTest, ShippedTuningFileLoads) {
  std::string fault;
  ASSERT_TRUE(configure->LoadTuning(fault)) << fault;
  EXPECT_GT(configure->swapTime, 0);
  EXPECT_LT(configure->swapTime, 0.5f);
  EXPECT_GE(configure->maxLife, 1);
  EXPECT_EQ(configure->life, configure->maxLife);
  EXPECT_GT(configure->skipLevelCost, configure->keepPlayingCost);
  // Hours and minutes are summed, so either may be zero but not both: a total of zero would mean
  // lives that come back instantly.
  EXPECT_GT(configure->lifeRecoveryMinute + configure->lifeRecoveryHour * 60, 0);
  EXPECT_FALSE(configure->storeUrl.empty());
  EXPECT_EQ(configure->plusMoves, 5);
  EXPECT_EQ(configure->maxLevel, 100);
}

// Each case changes one value of an otherwise good file, so the fault can only be about that
// value. One record serves the whole table, and a case that leaked a value into it would also show
// in the cases after it.
TEST_F(ConfigureTest, BadTuningNamesTheKeyAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(ordered_json&)> spoil;
    const char* fault;
  };
  // The fault texts are fragments searched for in the message, not whole messages. Numbers appear
  // as the JSON holds them: 1e6 is a floating-point value and reads 1000000.0, while 60 is an
  // integer and reads 60.
  const std::vector<Case> cases = {
      {"missing key", [](ordered_json& t) { t["shop"].erase("keepPlayingCost"); },
       "key \"shop.keepPlayingCost\" is missing"},
      {"missing section", [](ordered_json& t) { t.erase("lives"); }, "section \"lives\" is missing"},
      {"time as text", [](ordered_json& t) { t["animation"]["swapTime"] = "fast"; },
       "key \"animation.swapTime\" is not a number"},
      {"negative time", [](ordered_json& t) { t["animation"]["dropTime"] = -0.1; }, "key \"animation.dropTime\" is"},
      {"price below zero", [](ordered_json& t) { t["shop"]["rowBreakerCost2"] = -5; }, "\"shop.rowBreakerCost2\" is -5"},
      {"price fractional", [](ordered_json& t) { t["shop"]["skipLevelCost"] = 9.5; },
       "\"shop.skipLevelCost\" is not an integer"},
      {"no lives", [](ordered_json& t) { t["lives"]["maxLife"] = 0; }, "\"lives.maxLife\" is 0"},
      {"flag as number", [](ordered_json& t) { t["play"]["showHint"] = 1; }, "\"play.showHint\" is not true or false"},
      {"instant lives", [](ordered_json& t) { t["lives"]["lifeRecoveryMinute"] = 0; }, "recovery time"},
      {"no store page", [](ordered_json& t) { t["store"]["storeUrl"] = ""; }, "\"store.storeUrl\" is empty"},
      {"ad unit not text", [](ordered_json& t) { t["ads"]["bannerId"] = 7; }, "\"ads.bannerId\" is not text"},
      {"fill rate above one", [](ordered_json& t) { t["ads"]["fillRate"] = 1.5; }, "\"ads.fillRate\" is above 1"},
      {"ad wait past its bound", [](ordered_json& t) { t["ads"]["rewardedSeconds"] = 600; }, "ad wait is beyond"},
      {"score per piece past the bound", [](ordered_json& t) { t["score"]["scoreItem"] = 1000000001; },
       "\"score.scoreItem\" is 1000000001"},
      {"a swap of a million seconds", [](ordered_json& t) { t["animation"]["swapTime"] = 1e6; },
       "\"animation.swapTime\" is 1000000.0, longer than the 2 seconds a game can use"},
      {"a destruction of a minute", [](ordered_json& t) { t["animation"]["destroyTime"] = 60; },
       "\"animation.destroyTime\" is 60, longer than the 2 seconds"},
      {"a hint after an hour", [](ordered_json& t) { t["animation"]["hintDelay"] = 3600; },
       "\"animation.hintDelay\" is 3600, longer than the 600 seconds"},
  };
  for (const Case& c : cases) {
    ordered_json tuning = ShippedTuning();
    c.spoil(tuning);
    std::string fault;
    EXPECT_FALSE(configure->ApplyTuning(tuning.dump(), "game.json", fault)) << c.what;
    EXPECT_EQ(fault.rfind("game.json: ", 0), 0u) << fault;
    EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
    // Zero is what these fields hold before any load, so a refused file must not have been applied
    // even in part.
    EXPECT_EQ(configure->swapTime, 0) << c.what;
    EXPECT_EQ(configure->maxLife, 0) << c.what;
    EXPECT_EQ(configure->life, 0) << c.what;
  }
}

TEST_F(ConfigureTest, TextThatIsNoTuningFileIsRefusedWithWhatIsWrongWithIt) {
  const std::string shipped = ShippedTuning().dump(1);
  // Keys the game does not read, in a section it does: legal, but far more than tuning holds.
  std::string manyKeys = shipped;
  std::string junk;
  for (int k = 0; k < 60000; ++k) junk += "\"junk" + std::to_string(k) + "\": 0,";
  // The 9 is the length of "shop": { with its quotes and space, so the junk lands just inside the
  // brace. The space exists only in the indented dump; in a compact one the search would miss. The
  // junk's last comma is legal because the section's own keys follow it.
  manyKeys.insert(manyKeys.find("\"shop\": {") + 9, junk);
  struct Case {
    const char* what;
    std::string text;
    const char* fault;
  };
  // The second text is 14 characters long, so column 15 is just past its end, where a value was
  // due. The byte e9 opens a three-byte UTF-8 sequence, but a quote follows. The 16 MiB of
  // newlines are legal JSON whitespace, which leaves size as the only thing wrong.
  const Case cases[] = {
      {"cut short", shipped.substr(0, shipped.size() / 2), "not valid JSON: line "},
      {"cut after its first key", "{\"animation\": ", "line 1, column 15: syntax error"},
      {"not UTF-8", "{\"store\": {\"storeUrl\": \"caf\xe9\"}}", "ill-formed UTF-8"},
      {"JSON of another shape", "[1, 2]", "JSON that is not an object"},
      {"empty", "", "the file is empty"},
      {"60,000 keys", manyKeys, "keys, more than the 4096 a tuning file may"},
      {"16 MiB", shipped + std::string(16 << 20, '\n'), "bytes, more than the 1 MiB"},
  };
  for (const Case& c : cases) {
    std::string fault;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(configure->ApplyTuning(c.text, "game.json", fault)) << c.what;
    // Refusal must also be quick, even for the oversized texts; the steady clock keeps changes to
    // the system time out of the measurement.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 2.0) << c.what;
    EXPECT_EQ(fault.rfind("game.json: cannot be read: ", 0), 0u) << c.what << ": " << fault;
    EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
    // Only printable ASCII may reach the message. The pair of bounds catches bytes from 0x80 up
    // whether char is signed (they are negative) or unsigned (they exceed 0x7F).
    for (const char byte : fault)
      EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << c.what << ": the line quotes a byte of the file as it is: " << fault;
  }
}

TEST_F(ConfigureTest, DeepNestingIsRefusedBeforeItIsBuilt) {
  // The brackets balance and a second key follows, so the text is valid JSON and depth is the only
  // ground for refusing it.
  const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"b\":0}";
  std::string fault;
  EXPECT_FALSE(configure->ApplyTuning(deep, "game.json", fault));
  EXPECT_EQ(fault.rfind("game.json: cannot", 0), 0u) << fault;
  EXPECT_NE(fault.find("64 levels deep"), std::string::npos) << fault;

  // Nesting as deep as allowed, in a key the game does not read, still loads.
  ordered_json tuning = ShippedTuning();
  ordered_json notes = 1;
  // Runs 63 times, giving 63 nested arrays; the root object around them makes 64 levels, exactly
  // the limit.
  for (int depth = 1; depth < 64; ++depth) notes = ordered_json::array({notes});
  tuning["notes"] = notes;
  EXPECT_TRUE(configure->ApplyTuning(tuning.dump(), "game.json", fault)) << fault;
}

TEST_F(ConfigureTest, MissingTuningFileIsAFault) {
  // The engine was built on a reference to the backend, so it goes first. The fixture's record
  // goes with it, hence the fresh one below.
  engine.reset();
  backend = std::make_unique<engine::HeadlessBackend>();
  engine::EngineOptions options;
  // The data folder stands in as the asset folder because it holds no tuning file.
  options.assetFolder = dataFolder.string();
  engine = std::make_unique<engine::Engine>(*backend, options);
  Configure* fresh = engine::GameObject::Create("Configure")->AddComponent<Configure>();
  std::string fault;
  EXPECT_FALSE(fresh->LoadTuning(fault));
  EXPECT_NE(fault.find("config/game.json"), std::string::npos) << fault;
}

// Two games load the same file, then the file is rewritten twice, once with a new value and once
// with a key missing. Each new engine must see the current contents, so anything kept from an
// earlier load must not hide a rewrite.
TEST_F(ConfigureTest, EachEngineOnAThreadTakesWhatTheTuningFileHoldsNow) {
  namespace fs = std::filesystem;
  const fs::path assets = testing_support::MakeTempFolder("crumbleway-tuning-assets");
  fs::create_directories(assets / "config");
  const std::string path = (assets / Configure::tuningFile).string();
  ordered_json tuning = ShippedTuning();
  ASSERT_TRUE(engine::WriteFileAtomic(path, tuning.dump(1)));
  // Files that have stood a while are the ones a thread keeps without reading them again.
  const std::int64_t later = engine::DateTime::NowSecondsSinceEpoch() + 60;
  // The clock stands still a minute ahead, so files written during the test already look about a
  // minute old to code that asks it. TearDown restores the real clock.
  engine::DateTime::SetClockForTesting([later] { return later; });

  // Every call destroys the previous engine, so a reference from an earlier call must not be used
  // after the next one.
  const auto freshRecord = [&]() -> Configure& {
    engine.reset();
    backend = std::make_unique<engine::HeadlessBackend>();
    engine::EngineOptions options;
    options.assetFolder = assets.string();
    engine = std::make_unique<engine::Engine>(*backend, options);
    return *engine::GameObject::Create("Configure")->AddComponent<Configure>();
  };
  // Read as float so that the JSON double is narrowed the same way as the record's field, which
  // lets the test compare for exact equality.
  const float shippedSwap = tuning["animation"]["swapTime"].get<float>();
  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE(game);
    Configure& record = freshRecord();
    std::string fault;
    ASSERT_TRUE(record.LoadTuning(fault)) << fault;
    EXPECT_EQ(record.swapTime, shippedSwap);
    EXPECT_EQ(record.storeUrl, tuning["store"]["storeUrl"].get<std::string>());
    EXPECT_EQ(record.skipLevelCost, tuning["shop"]["skipLevelCost"].get<int>());
    EXPECT_EQ(record.life, record.maxLife);
    EXPECT_GE(record.maxLife, 1);
  }

  // 0.5 is exact in binary, so the equality check below needs no tolerance.
  tuning["animation"]["swapTime"] = 0.5;
  ASSERT_TRUE(engine::WriteFileAtomic(path, tuning.dump(1)));
  {
    Configure& record = freshRecord();
    std::string fault;
    ASSERT_TRUE(record.LoadTuning(fault)) << fault;
    EXPECT_EQ(record.swapTime, 0.5f);
  }

  tuning["shop"].erase("keepPlayingCost");
  ASSERT_TRUE(engine::WriteFileAtomic(path, tuning.dump(1)));
  Configure& record = freshRecord();
  std::string fault;
  EXPECT_FALSE(record.LoadTuning(fault));
  EXPECT_NE(fault.find("\"shop.keepPlayingCost\" is missing"), std::string::npos) << fault;
  EXPECT_EQ(record.swapTime, 0);
  EXPECT_EQ(record.maxLife, 0);
  // With an error code passed in, a failed clean-up does not throw and cannot fail the test.
  std::error_code ignored;
  fs::remove_all(assets, ignored);
}

TEST_F(ConfigureTest, SecondRecordRemovesItself) {
  // The Ref turns false once its object is destroyed, so it can be tested after the frame, where a
  // raw pointer would dangle.
  engine::Ref<engine::GameObject> second(engine::GameObject::Create("Configure"));
  second->AddComponent<Configure>();
  Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(Configure::instance, configure);
  EXPECT_EQ(configure->gameObject()->scene(), &engine->survivors());
}

TEST_F(ConfigureTest, PauseAndQuitStoreTheLives) {
  engine::DateTime::SetClockForTesting([] { return std::int64_t{1700000000}; });
  configure->life = 3;
  configure->timer = 42.5f;
  // The moment the timer was last brought up to, which may lie before the pause.
  configure->exitDateTime = engine::DateTime::ToIso8601(1700000000 - 90);
  engine->SendApplicationPause(true);
  engine::Prefs& prefs = engine->prefs();
  EXPECT_EQ(prefs.GetInt(Configure::stringLife), 3);
  EXPECT_FLOAT_EQ(prefs.GetFloat(Configure::stringTimer), 42.5f);
  EXPECT_EQ(prefs.GetString(Configure::exit_date_time), configure->exitDateTime);

  // Differs from the 3 stored by the pause, so the 1 read after the restart can only have come
  // from the quit.
  configure->life = 1;
  engine->SendApplicationQuit();
  Restart();
  EXPECT_EQ(engine->prefs().GetInt(Configure::stringLife), 1) << "quit must write the file";
}

// The starting values differ from what a reload yields, so each check tells a reload from none.
// This test stores no lives, so the reload gives the full 5, a zero timer and the never-set time.
TEST_F(ConfigureTest, ResumeReloadsLivesOnlyWhereTheLivesDisplayIs) {
  configure->maxLife = 5;
  configure->life = 2;
  configure->timer = 7;
  configure->exitDateTime = "untouched";
  int resumed = 0;
  Configure::onLifeBarResume = [&](engine::GameObject& bar) {
    EXPECT_EQ(bar.name, "LifeBar");
    ++resumed;
  };
  engine->SendApplicationPause(false);
  EXPECT_EQ(configure->life, 2);
  EXPECT_EQ(configure->timer, 7);
  EXPECT_EQ(configure->exitDateTime, "untouched");
  EXPECT_EQ(resumed, 0);

  // The object's name alone makes the difference between the two resumes.
  engine::GameObject::Create("LifeBar");
  engine->SendApplicationPause(false);
  EXPECT_EQ(configure->life, 5);
  EXPECT_EQ(configure->timer, 0);
  EXPECT_EQ(configure->exitDateTime, Lives::kNeverSet);
  EXPECT_EQ(resumed, 1);
}

// Spells out the expected paths in full, so a change in how they are put together shows up here.
// Colours 0, 7 and -1 lie outside 1..6 and must give an empty path.
TEST(ConfigureCatalogue, PathsFollowTheNamingRules) {
  struct Case {
    std::string got, want;
  };
  const Case cases[] = {
      {Configure::NodePrefab(), "Prefabs/PlayScene/Node"},
      {Configure::NoneTilePrefab(), "Prefabs/PlayScene/TileLayer/NoneTile"},
      {Configure::TileBorderLeft(), "Prefabs/PlayScene/TileLayer/Left/"},
      {Configure::Cookie1(), "Prefabs/Cookies/blue"},
      {Configure::Cookie4ColumnBreaker(), "Prefabs/Cookies/purple_column_breaker"},
      {Configure::Cookie2RowBreaker(), "Prefabs/Cookies/green_row_breaker"},
      {Configure::Cookie5BombBreaker(), "Prefabs/Cookies/red_bomb_breaker"},
      {Configure::Cookie6XBreaker(), "Prefabs/Cookies/yellow_x_breaker"},
      {Configure::CookieRainbow(), "Prefabs/Cookies/rainbow"},
      {Configure::Gingerbread3(), "Prefabs/Items/gingerbread_3"},
      {Configure::RockCandyGeneric(), "Prefabs/Items/rock_candy_generic"},
      {Configure::Collectible20(), "Prefabs/Items/collectible_20"},
      {Configure::GenericXBreaker(), "Prefabs/Items/generic_x_breaker"},
      {Configure::Waffle3(), "Prefabs/Items/waffle_3"},
      {Configure::OrangeCookieExplosion(), "Effects/Cookie Explosion (Orange)"},
      {Configure::BreakerExplosion6(), "Effects/Explosion (Yellow)"},
      {Configure::ColRowBreaker4(), "Effects/Striped (Purple)"},
      {Configure::RingExplosion(), "Effects/Moves Ring"},
      {Configure::BigColumnBreakerAnimation2(), "StripeAnim/BigStripeAnim2"},
      // The colour's own paths, from either end of 1..6, and none for a colour outside it.
      {Configure::CookieExplosion(1), "Effects/Cookie Explosion (Blue)"},
      {Configure::ColRowBreaker(6), "Effects/Striped (Yellow)"},
      {Configure::ColumnBreakerAnimation(6), "StripeAnim/StripeAnim6"},
      {Configure::CookieExplosion(0), ""},
      {Configure::BreakerExplosion(7), ""},
      {Configure::BigColumnBreakerAnimation(-1), ""},
      {Configure::ProgressGoldStar(), "Prefabs/PlayScene/UI/StarGold"},
      {Configure::Level3Step4(), "Prefabs/PlayScene/Help/Level3Step4"},
      {Configure::LoadingImage(), "Prefabs/MapScene/Loading Image"},
      {Configure::Cake("cake_2_4"), "Cakes/cake_2_4"},
      {Configure::Cake(""), "Cakes/"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(Configure::game_data, "cookie.dat");
  EXPECT_EQ(Configure::exit_date_time, "string_exit_date_time");
  EXPECT_EQ(Configure::maxCookies, 6);
}

}  // namespace
