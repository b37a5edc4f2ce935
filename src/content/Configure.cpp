/*
 * Fills the game's settings record from a JSON tuning text, keeps the lives countdown in the
 * preferences, and spells the asset paths the game loads. LoadTuning reads the file and hands its
 * text to ApplyTuning, which bounds its size, parses it and lets a TuningReader stage one
 * assignment per key; these run on the record only after the last check has passed, so a refused
 * text changes nothing. The accepted text and its assignments stay cached per thread for the next
 * record. Tuning has to be applied before LoadLifeInfo, because it sets maxLife and resets life to
 * it. The path functions at the end use no state of the record.
 */
#include "content/Configure.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ItemTypes.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/JsonDepth.h"
#include "engine/JsonFault.h"
#include "engine/Prefs.h"
#include "engine/SingleInstance.h"


namespace {

// The tuning is looked up by key; its order means nothing, so a map reads it in n log n.
using Json = nlohmann::json;

// Some seventy keys are read; a file with thousands is no tuning file, and the bound says so
// before it is built.
constexpr std::size_t kMaxTuningBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxTuningKeys = 4096;
// A piece's motion longer than this leaves a game no one can play; the idle time before a hint
// is given may be long, but not longer than a player waits.
constexpr double kLongestMotion = 2;
constexpr double kLongestHintDelay = 600;
// Beyond any value a designer means.
constexpr double kAbsurd = 1e6;

// Reads the tuning document's sections into staged values; nothing reaches the record until
// every key has been read and checked.
class TuningReader {
 public:
  // The document is held by reference and must outlive the reader. The staged commits hold copies
  // of what they need, so they may outlive both.
  TuningReader(const Json& document, std::string fileName)
      : document_(document), fileName_(std::move(fileName)) {}

  // For values with no natural ceiling: the upper bound is kAbsurd, so 1000000 still passes and
  // 1000001 is refused.
  void Float(const char* section, const char* key, float Configure::*target, float minimum) {
    Float(section, key, target, minimum, kAbsurd, "absurdly large");
  }
  // A time in seconds, at most `longest`.
  void Seconds(const char* section, const char* key, float Configure::*target, double longest) {
    // Zero is accepted as the lower bound, which makes a motion instant. With `longest` at 2 the
    // refusal ends "longer than the 2 seconds a game can use".
    Float(section, key, target, 0, longest, "longer than the " + Shown(static_cast<float>(longest)) +
                                                " seconds a game can use");
  }

  void Float(const char* section, const char* key, float Configure::*target, float minimum, double maximum,
             const std::string& aboveWords) {
    // Null means either that the key is missing, which Find has already noted, or that an earlier
    // key failed. Both leave nothing to do here.
    const Json* value = Find(section, key);
    if (!value) return;
    // Whole numbers count as numbers too, so a file may write 2 as well as 2.0.
    if (!value->is_number()) return Fail(section, key, "is not a number");
    const double number = value->get<double>();
    // The finite test has to stand beside the comparison: a NaN compares false with any bound and
    // would otherwise slip past both limits.
    if (!std::isfinite(number) || number > maximum) return Fail(section, key, "is " + value->dump() + ", " + aboveWords);
    if (number < minimum) return Fail(section, key, "is " + value->dump() + ", below " + Shown(minimum));
    // The lambda captures the member pointer and the number by value and takes the record as its
    // argument, so it can be run again on other records. Narrowing to float waits until then; the
    // checks above work on the full double.
    commits_.push_back([target, number](Configure& c) { c.*target = static_cast<float>(number); });
  }

  // Staged in the same way as Float, with one ceiling of 1000000000 for all integer keys.
  void Int(const char* section, const char* key, int Configure::*target, int minimum) {
    const Json* value = Find(section, key);
    if (!value) return;
    // A number written with a fraction or an exponent is a floating value to the parser, so 5.0 is
    // refused here although it equals 5.
    if (!value->is_number_integer()) return Fail(section, key, "is not an integer");
    const std::int64_t number = value->get<std::int64_t>();
    // The ceiling fits a 32-bit int, which keeps the cast in the commit lossless. A literal above
    // the signed 64-bit range turns negative when read, 18446744073709551615 becoming -1, and
    // falls to the lower bound; that works because the minimums passed in are 0 or 1.
    if (number < minimum || number > 1000000000)
      return Fail(section, key, "is " + value->dump() + ", below " + std::to_string(minimum) + " or absurdly large");
    commits_.push_back([target, number](Configure& c) { c.*target = static_cast<int>(number); });
  }

  void Bool(const char* section, const char* key, bool Configure::*target) {
    const Json* value = Find(section, key);
    if (!value) return;
    // Only the JSON words true and false pass; 0, 1 and "true" in quotes are refused.
    if (!value->is_boolean()) return Fail(section, key, "is not true or false");
    const bool flag = value->get<bool>();
    commits_.push_back([target, flag](Configure& c) { c.*target = flag; });
  }

  // `mayBeEmpty` excuses an empty value, not an absent key: Find still reports a key that is left
  // out.
  void Text(const char* section, const char* key, std::string Configure::*target, bool mayBeEmpty) {
    const Json* value = Find(section, key);
    if (!value) return;
    if (!value->is_string()) return Fail(section, key, "is not text");
    std::string text = value->get<std::string>();
    if (text.empty() && !mayBeEmpty) return Fail(section, key, "is empty");
    // The commit owns its own copy of the text, since the parsed document is gone by the time a
    // cached commit runs again.
    commits_.push_back([target, text](Configure& c) { c.*target = text; });
  }

  // A check across keys that read well one by one.
  void Require(bool holds, const char* section, const char* key, const std::string& why) {
    // Once a fault is noted, later checks are passed over, so the message names the first thing
    // wrong and not a consequence of it.
    if (!holds && fault_.empty()) Fail(section, key, why);
  }

  // Empty as long as everything read so far was good; this is the reader's only sign of failure,
  // as the reading methods return nothing.
  [[nodiscard]] const std::string& fault() const { return fault_; }
  // What a record takes from the document once every key has read well: any record, not only
  // the one being read for.
  [[nodiscard]] std::vector<std::function<void(Configure&)>> TakeCommits() { return std::move(commits_); }

 private:
  // Finds the value of section.key, or notes why it can't. After the first fault it returns null
  // at once, which turns the remaining reads into no-ops and lets ApplyTuning list its keys
  // without testing each result. The pointer leads into the document and is good only while that
  // lives.
  const Json* Find(const char* section, const char* key) {
    if (!fault_.empty()) return nullptr;
    auto group = document_.find(section);
    // A section that is present but holds, say, a number or an array is reported as missing as
    // well, because no key can be looked up in it.
    if (group == document_.end() || !group->is_object()) {
      // Written directly instead of through Fail, whose wording names a key; here the whole
      // section is at fault.
      fault_ = fileName_ + ": section \"" + section + "\" is missing";
      return nullptr;
    }
    auto value = group->find(key);
    // A key set to null does count as found; it is then refused by the caller's type check.
    if (value == group->end()) {
      Fail(section, key, "is missing");
      return nullptr;
    }
    return &*value;
  }

  void Fail(const char* section, const char* key, const std::string& why) {
    if (fault_.empty()) fault_ = fileName_ + ": key \"" + section + "." + key + "\" " + why;
  }

  // Writes a bound the way a person would: to_string gives six decimals, so 2 starts as
  // "2.000000", loses its zeros to become "2." and then its point to become "2". The stripping
  // stops at the point, so 600 keeps its own zeros.
  static std::string Shown(float number) {
    std::string text = std::to_string(number);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  }

  const Json& document_;
  std::string fileName_;
  std::string fault_;
  // In the order the keys were read. Nothing in here has touched a record yet.
  std::vector<std::function<void(Configure&)>> commits_;
};

// Built during start-up like any namespace-scope string, so the path functions that use these two
// prefixes must not be called from the initialiser of a static object in another source file.
const std::string kItems = "Prefabs/Items/";
const std::string kHelp = "Prefabs/PlayScene/Help/";

// `prefix` + the capitalised colour word + `suffix` for colours 1..6; empty otherwise.
std::string ByColor(const char* prefix, int color, const char* suffix) {
  // An empty title is how a colour without a word shows itself; it has to give an empty path, not
  // a prefix and suffix with a gap between them.
  const std::string_view title = CookieColorTitle(color);
  return title.empty() ? std::string() : prefix + std::string(title) + suffix;
}

// `prefix` + the colour's number for colours 1..6; empty otherwise.
std::string ByNumber(const char* prefix, int color) {
  // The range test is needed here because any number can be spelled: without it colour 7 would
  // give a plausible path, such as one ending in 7, in place of the empty one.
  return color >= 1 && color <= 6 ? prefix + std::to_string(color) : std::string();
}

// The paths of one kind for colours 1..6, each spelled once: effects are looked up by colour
// for every piece that goes. Colours outside 1..6 read the empty path.
class ColorPaths {
 public:
  // Calls `spell` once for each colour from 1 to 6 and skips slot 0, which stays empty for the
  // lookup to fall back on.
  template <class Spell>
  explicit ColorPaths(Spell spell) {
    for (int color = 1; color <= 6; ++color) paths_[color] = spell(color);
  }
  // Returns a reference into the table, valid as long as the table lives; the tables below are
  // function statics for that reason. Colours such as 0, -1 or 7 all land on slot 0.
  const std::string& operator[](int color) const { return color >= 1 && color <= 6 ? paths_[color] : paths_[0]; }

 private:
  // Seven slots, so that a colour indexes its path directly without subtracting 1.
  std::string paths_[7];
};

}  // namespace

// Returns true with the record filled, or false with `fault` telling why and the record as it was.
// On success `fault` is left untouched, so callers go by the return value. The checks run from
// cheap to costly: cached text, byte count, depth and key count, parse, then the keys themselves.
bool Configure::ApplyTuning(std::string_view jsonText, const std::string& fileName, std::string& fault) {
  // A bot starts an engine per game: the same text is parsed and checked once per thread, and
  // every game's record takes the values that came of it.
  struct Checked {
    // The whole text is kept and compared, not a digest of it, so a hit means exactly the same
    // content, whatever file name came with it.
    std::string text;
    std::vector<std::function<void(Configure&)>> commits;
  };
  // One cache per thread needs no lock; the price is that each thread parses the text once for
  // itself. It holds a single text, the last one accepted, and a refused text leaves it in place.
  thread_local std::optional<Checked> checked;
  if (checked && jsonText == checked->text) {
    // The commits are called and not moved out, so they stay ready for the next record.
    for (const auto& commit : checked->commits) commit(*this);
    // Has to follow the commits, since maxLife is one of the values they set. It also overwrites
    // whatever life held, so saved lives are to be loaded after tuning, not before.
    life = maxLife;
    return true;
  }
  if (jsonText.size() > kMaxTuningBytes) {
    fault = fileName + ": cannot be read: it is " + std::to_string(jsonText.size()) + " bytes, more than the " +
            std::to_string(kMaxTuningBytes >> 20) + " MiB a tuning file may take";
    return false;
  }
  // Depth and keys are measured on the raw text, ahead of the parse, so that a deeply nested or
  // overfull document is turned away without a tree being built for it.
  const engine::JsonSize size = engine::MeasureJson(jsonText);
  if (size.depth > engine::kMaxJsonDepth) {
    fault = fileName + ": cannot be read: it " + engine::TooDeepJsonText();
    return false;
  }
  if (size.keys > kMaxTuningKeys) {
    fault = fileName + ": cannot be read: it holds " + std::to_string(size.keys) + " keys, more than the " +
            std::to_string(kMaxTuningKeys) + " a tuning file may";
    return false;
  }
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next test catches. The null argument is the unused parser callback.
  const Json document = Json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
  if (document.is_discarded()) {
    fault = fileName + ": cannot be read: " + engine::JsonFault(jsonText);
    return false;
  }
  // An array or a bare number is valid JSON and gets past the parse. Without this test it would be
  // reported as a missing "animation" section, which would mislead whoever edits the file.
  if (!document.is_object()) {
    fault = fileName + ": cannot be read: the file holds JSON that is not an object";
    return false;
  }
  // From here to the cross-checks each line stages one key. All of them are required, and their
  // order decides which fault is reported when a file has several.
  TuningReader r(document, fileName);
  r.Seconds("animation", "swapTime", &Configure::swapTime, kLongestMotion);
  r.Seconds("animation", "destroyTime", &Configure::destroyTime, kLongestMotion);
  r.Seconds("animation", "dropTime", &Configure::dropTime, kLongestMotion);
  r.Seconds("animation", "changingTime", &Configure::changingTime, kLongestMotion);
  r.Seconds("animation", "hintDelay", &Configure::hintDelay, kLongestHintDelay);

  r.Bool("play", "showHint", &Configure::showHint);
  r.Bool("play", "checkSwap", &Configure::checkSwap);
  r.Int("play", "encouragingPopup", &Configure::encouragingPopup, 0);

  r.Int("score", "scoreItem", &Configure::scoreItem, 0);
  r.Int("score", "finishedScoreItem", &Configure::finishedScoreItem, 0);
  r.Int("score", "bonus1Star", &Configure::bonus1Star, 0);
  r.Int("score", "bonus2Star", &Configure::bonus2Star, 0);
  r.Int("score", "bonus3Star", &Configure::bonus3Star, 0);

  // Levels start from 1 here, so 0 is refused as an unlock level.
  r.Int("unlock", "beginFiveMovesLevel", &Configure::beginFiveMovesLevel, 1);
  r.Int("unlock", "beginRainbowLevel", &Configure::beginRainbowLevel, 1);
  r.Int("unlock", "beginBombBreakerLevel", &Configure::beginBombBreakerLevel, 1);

  // A package must hold at least one item, while the costs that follow may be 0, which makes an
  // item free.
  r.Int("shop", "package1Amount", &Configure::package1Amount, 1);
  r.Int("shop", "package2Amount", &Configure::package2Amount, 1);
  r.Int("shop", "beginFiveMovesCost1", &Configure::beginFiveMovesCost1, 0);
  r.Int("shop", "beginFiveMovesCost2", &Configure::beginFiveMovesCost2, 0);
  r.Int("shop", "beginRainbowCost1", &Configure::beginRainbowCost1, 0);
  r.Int("shop", "beginRainbowCost2", &Configure::beginRainbowCost2, 0);
  r.Int("shop", "beginBombBreakerCost1", &Configure::beginBombBreakerCost1, 0);
  r.Int("shop", "beginBombBreakerCost2", &Configure::beginBombBreakerCost2, 0);
  r.Int("shop", "keepPlayingCost", &Configure::keepPlayingCost, 0);
  r.Int("shop", "skipLevelCost", &Configure::skipLevelCost, 0);
  r.Int("shop", "singleBreakerCost1", &Configure::singleBreakerCost1, 0);
  r.Int("shop", "singleBreakerCost2", &Configure::singleBreakerCost2, 0);
  r.Int("shop", "rowBreakerCost1", &Configure::rowBreakerCost1, 0);
  r.Int("shop", "rowBreakerCost2", &Configure::rowBreakerCost2, 0);
  r.Int("shop", "columnBreakerCost1", &Configure::columnBreakerCost1, 0);
  r.Int("shop", "columnBreakerCost2", &Configure::columnBreakerCost2, 0);
  r.Int("shop", "rainbowBreakerCost1", &Configure::rainbowBreakerCost1, 0);
  r.Int("shop", "rainbowBreakerCost2", &Configure::rainbowBreakerCost2, 0);
  r.Int("shop", "ovenBreakerCost1", &Configure::ovenBreakerCost1, 0);
  r.Int("shop", "ovenBreakerCost2", &Configure::ovenBreakerCost2, 0);

  // At least 1, because LoadLifeInfo uses maxLife as the upper end of a clamp from 0, and a clamp
  // needs its ends in order.
  r.Int("lives", "maxLife", &Configure::maxLife, 1);
  // The three parts are not held to 59 one by one: 90 minutes with 0 hours is accepted. Only their
  // sum is bounded, further down.
  r.Int("lives", "lifeRecoveryHour", &Configure::lifeRecoveryHour, 0);
  r.Int("lives", "lifeRecoveryMinute", &Configure::lifeRecoveryMinute, 0);
  r.Int("lives", "lifeRecoverySecond", &Configure::lifeRecoverySecond, 0);
  r.Int("lives", "recoveryCostPerLife", &Configure::recoveryCostPerLife, 0);

  // In this section the JSON keys and the fields differ in name: the fields carry a "start"
  // prefix, so "singleBreaker" fills startSingleBreaker.
  r.Int("newPlayer", "playerCoin", &Configure::startPlayerCoin, 0);
  r.Int("newPlayer", "singleBreaker", &Configure::startSingleBreaker, 0);
  r.Int("newPlayer", "rowBreaker", &Configure::startRowBreaker, 0);
  r.Int("newPlayer", "columnBreaker", &Configure::startColumnBreaker, 0);
  r.Int("newPlayer", "rainbowBreaker", &Configure::startRainbowBreaker, 0);
  r.Int("newPlayer", "ovenBreaker", &Configure::startOvenBreaker, 0);
  r.Int("newPlayer", "beginFiveMoves", &Configure::startBeginFiveMoves, 0);
  r.Int("newPlayer", "beginRainbow", &Configure::startBeginRainbow, 0);
  r.Int("newPlayer", "beginBombBreaker", &Configure::startBeginBombBreaker, 0);

  // The ad texts may be left empty but their keys must be there; storeUrl, at the end of the list,
  // must also hold some text.
  r.Text("ads", "interstitialId", &Configure::interstitialId, true);
  r.Text("ads", "rewardedId", &Configure::rewardedId, true);
  r.Text("ads", "interstitialId1", &Configure::interstitialId1, true);
  r.Text("ads", "rewardedId1", &Configure::rewardedId1, true);
  r.Text("ads", "bannerId", &Configure::bannerId, true);
  r.Float("ads", "loadSeconds", &Configure::adLoadSeconds, 0);
  r.Float("ads", "fillRate", &Configure::adFillRate, 0);
  r.Text("ads", "failingUnit", &Configure::adFailingUnit, true);
  r.Float("ads", "rewardedSeconds", &Configure::adRewardedSeconds, 0);
  r.Float("ads", "interstitialGap", &Configure::adInterstitialGap, 0);
  r.Float("ads", "retrySeconds", &Configure::adRetrySeconds, 0.1f);
  r.Text("store", "storeUrl", &Configure::storeUrl, false);

  // Guards the lookups below: with no fault, both sections are known to be objects holding the
  // keys read here. On a const document, operator[] with an absent key is undefined, so this must
  // not run for a file that failed.
  if (r.fault().empty()) {
    const Json& ads = *document.find("ads");
    // Compared in the document and not in the record, which still holds its old values at this
    // point.
    r.Require(ads["fillRate"].get<double>() <= 1, "ads", "fillRate", "is above 1 (it is the share of loads that fill)");
    // Four waits share one check, so the message is filed under loadSeconds whichever of them is
    // too long; its wording says that it may be another.
    r.Require(ads["loadSeconds"].get<double>() <= 60 && ads["rewardedSeconds"].get<double>() <= 60 &&
                  ads["interstitialGap"].get<double>() <= 3600 && ads["retrySeconds"].get<double>() <= 3600,
              "ads", "loadSeconds", "or another ad wait is beyond its bound (60 s a load or video, 3600 s a gap)");
    const Json& lives = *document.find("lives");
    // Summed in 64 bits because each part may be as large as 1000000000, and that many hours times
    // 3600 is far beyond a 32-bit int. For example 0 h, 30 min, 0 s gives 1800.
    const std::int64_t recovery = lives.value("lifeRecoveryHour", std::int64_t{0}) * 3600 +
                                  lives.value("lifeRecoveryMinute", std::int64_t{0}) * 60 +
                                  lives.value("lifeRecoverySecond", std::int64_t{0});
    // The upper end is 604800 seconds. All three parts at 0 give 0, which is refused, so the
    // recovery time is never zero.
    r.Require(recovery >= 1 && recovery <= 7 * 24 * 3600, "lives", "lifeRecoverySecond",
              "gives a recovery time outside one second to one week");
  }
  // Tested again and not as an else of the block above, because Require may have added a fault
  // inside it.
  if (!r.fault().empty()) {
    fault = r.fault();
    return false;
  }
  // The text is copied because `jsonText` is only a view of the caller's buffer, and the cache
  // outlives this call. Taking the commits empties the reader, so they are run from the cache from
  // here on.
  checked = Checked{std::string(jsonText), r.TakeCommits()};
  for (const auto& commit : checked->commits) commit(*this);
  life = maxLife;
  return true;
}

// Reads the tuning file and applies it. A file that can't be read and a text that is refused both
// end in false, with a fault that starts with the full path.
bool Configure::LoadTuning(std::string& fault) {
  const std::string path = engine::Engine::Get().AssetPath(tuningFile);
  std::string whyNot;
  // The shared pointer keeps the text alive until ApplyTuning returns, which is as long as the
  // view passed to it is used.
  const std::shared_ptr<const std::string> text = engine::ReadFileKept(path, &whyNot);
  if (!text) {
    fault = path + ": cannot be read (" + whyNot + ")";
    return false;
  }
  return ApplyTuning(*text, path, fault);
}

void Configure::Awake() { instance.Claim(this, InstanceScope::APP); }

void Configure::LoadLifeInfo() {
  const engine::Prefs& prefs = engine::Engine::Get().prefs();
  // Brings a stored count into the range of the current tuning: with maxLife at 5, a stored 7
  // reads as 5 and a stored -2 as 0. This is why tuning must already be applied when lives are
  // loaded.
  life = std::clamp(prefs.GetInt(stringLife, maxLife), 0, maxLife);
  timer = prefs.GetFloat(stringTimer, 0);
  // A timer outside one countdown cannot have been written by the game: the next catch-up
  // restarts it, or full lives clear it.
  if (!std::isfinite(timer) || timer < 0) timer = 0;
  exitDateTime = prefs.GetString(exit_date_time, kNeverSetMoment);
}

// Writes the lives, the countdown and the moment it belongs to together; LoadLifeInfo reads the
// same three back, and they only make sense as a set.
void Configure::SaveLifeInfo() {
  engine::Prefs& prefs = engine::Engine::Get().prefs();
  prefs.SetFloat(stringTimer, timer);
  prefs.SetInt(stringLife, life);
  // The moment up to which the timer is right, not now: time spent on a screen without a lives
  // display is still to be counted by the next catch-up.
  prefs.SetString(exit_date_time, exitDateTime);
  prefs.Save();
}

// Saves on pause. On resume the stored values are read back only if a "LifeBar" object exists;
// elsewhere the record keeps what it has in memory.
void Configure::OnApplicationPause(bool paused) {
  if (paused) {
    SaveLifeInfo();
    return;
  }
  engine::GameObject* lifeBar = engine::Engine::Get().Find("LifeBar");
  if (!lifeBar) return;
  // Loaded before the callback, so that the handler works from the stored lives, timer and moment.
  // The callback may be unset, hence the test before calling it.
  LoadLifeInfo();
  if (onLifeBarResume) onLifeBarResume(*lifeBar);
}

void Configure::OnApplicationQuit() { SaveLifeInfo(); }

// Asset catalogue

// The paths that follow a rule, each written once; the named operations below call them.
std::string Configure::ItemTemplate(ITEM_TYPE type) { return TemplatePathOf(type); }
// The table is built on the first call and kept for the rest of the program, so the returned
// reference stays valid. Initialising a function static is thread-safe in C++11 and later. The
// colour functions below work the same way.
const std::string& Configure::CookieExplosion(int color) {
  static const ColorPaths paths([](int c) { return ByColor("Effects/Cookie Explosion (", c, ")"); });
  return paths[color];
}
const std::string& Configure::BreakerExplosion(int color) {
  static const ColorPaths paths([](int c) { return ByColor("Effects/Explosion (", c, ")"); });
  return paths[color];
}
const std::string& Configure::ColRowBreaker(int color) {
  static const ColorPaths paths([](int c) { return ByColor("Effects/Striped (", c, ")"); });
  return paths[color];
}
// Spelled with the colour's number and not its word: colour 3 gives "StripeAnim/StripeAnim3".
const std::string& Configure::ColumnBreakerAnimation(int color) {
  static const ColorPaths paths([](int c) { return ByNumber("StripeAnim/StripeAnim", c); });
  return paths[color];
}
const std::string& Configure::BigColumnBreakerAnimation(int color) {
  static const ColorPaths paths([](int c) { return ByNumber("StripeAnim/BigStripeAnim", c); });
  return paths[color];
}

std::string Configure::NodePrefab() { return "Prefabs/PlayScene/Node"; }
std::string Configure::LightTilePrefab() { return "Prefabs/PlayScene/TileLayer/LightTile"; }
std::string Configure::DarkTilePrefab() { return "Prefabs/PlayScene/TileLayer/DarkTile"; }
std::string Configure::NoneTilePrefab() { return "Prefabs/PlayScene/TileLayer/NoneTile"; }
// The four border paths are folders and end in a slash; the name of a border piece has to be
// appended before anything can be loaded.
std::string Configure::TileBorderTop() { return "Prefabs/PlayScene/TileLayer/Top/"; }
std::string Configure::TileBorderBottom() { return "Prefabs/PlayScene/TileLayer/Bottom/"; }
std::string Configure::TileBorderLeft() { return "Prefabs/PlayScene/TileLayer/Left/"; }
std::string Configure::TileBorderRight() { return "Prefabs/PlayScene/TileLayer/Right/"; }
// The named item functions go through ItemTemplate, so an item's path is kept in one place and
// these can't drift from a lookup by type.
std::string Configure::Cookie1() { return ItemTemplate(ITEM_TYPE::COOKIE_1); }
std::string Configure::Cookie2() { return ItemTemplate(ITEM_TYPE::COOKIE_2); }
std::string Configure::Cookie3() { return ItemTemplate(ITEM_TYPE::COOKIE_3); }
std::string Configure::Cookie4() { return ItemTemplate(ITEM_TYPE::COOKIE_4); }
std::string Configure::Cookie5() { return ItemTemplate(ITEM_TYPE::COOKIE_5); }
std::string Configure::Cookie6() { return ItemTemplate(ITEM_TYPE::COOKIE_6); }
std::string Configure::Cookie1ColumnBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_1_COLUMN_BREAKER); }
std::string Configure::Cookie2ColumnBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_2_COLUMN_BREAKER); }
std::string Configure::Cookie3ColumnBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_3_COLUMN_BREAKER); }
std::string Configure::Cookie4ColumnBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_4_COLUMN_BREAKER); }
std::string Configure::Cookie5ColumnBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_5_COLUMN_BREAKER); }
std::string Configure::Cookie6ColumnBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_6_COLUMN_BREAKER); }
std::string Configure::Cookie1RowBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_1_ROW_BREAKER); }
std::string Configure::Cookie2RowBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_2_ROW_BREAKER); }
std::string Configure::Cookie3RowBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_3_ROW_BREAKER); }
std::string Configure::Cookie4RowBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_4_ROW_BREAKER); }
std::string Configure::Cookie5RowBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_5_ROW_BREAKER); }
std::string Configure::Cookie6RowBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_6_ROW_BREAKER); }
std::string Configure::Cookie1BombBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_1_BOMB_BREAKER); }
std::string Configure::Cookie2BombBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_2_BOMB_BREAKER); }
std::string Configure::Cookie3BombBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_3_BOMB_BREAKER); }
std::string Configure::Cookie4BombBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_4_BOMB_BREAKER); }
std::string Configure::Cookie5BombBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_5_BOMB_BREAKER); }
std::string Configure::Cookie6BombBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_6_BOMB_BREAKER); }
std::string Configure::Cookie1XBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_1_X_BREAKER); }
std::string Configure::Cookie2XBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_2_X_BREAKER); }
std::string Configure::Cookie3XBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_3_X_BREAKER); }
std::string Configure::Cookie4XBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_4_X_BREAKER); }
std::string Configure::Cookie5XBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_5_X_BREAKER); }
std::string Configure::Cookie6XBreaker() { return ItemTemplate(ITEM_TYPE::COOKIE_6_X_BREAKER); }
std::string Configure::CookieRainbow() { return ItemTemplate(ITEM_TYPE::COOKIE_RAINBOW); }
std::string Configure::Marshmallow() { return ItemTemplate(ITEM_TYPE::MARSHMALLOW); }
std::string Configure::Gingerbread1() { return ItemTemplate(ITEM_TYPE::GINGERBREAD_1); }
std::string Configure::Gingerbread2() { return ItemTemplate(ITEM_TYPE::GINGERBREAD_2); }
std::string Configure::Gingerbread3() { return ItemTemplate(ITEM_TYPE::GINGERBREAD_3); }
std::string Configure::Gingerbread4() { return ItemTemplate(ITEM_TYPE::GINGERBREAD_4); }
std::string Configure::Gingerbread5() { return ItemTemplate(ITEM_TYPE::GINGERBREAD_5); }
std::string Configure::Gingerbread6() { return ItemTemplate(ITEM_TYPE::GINGERBREAD_6); }
// Spelled out from the folder prefix, as are the other generic pieces, the waffles and the cage,
// instead of being looked up by an ITEM_TYPE.
std::string Configure::GingerbreadGeneric() { return kItems + "gingerbread_generic"; }
std::string Configure::Chocolate1() { return ItemTemplate(ITEM_TYPE::CHOCOLATE_1_LAYER); }
std::string Configure::Chocolate2() { return ItemTemplate(ITEM_TYPE::CHOCOLATE_2_LAYER); }
std::string Configure::Chocolate3() { return ItemTemplate(ITEM_TYPE::CHOCOLATE_3_LAYER); }
std::string Configure::Chocolate4() { return ItemTemplate(ITEM_TYPE::CHOCOLATE_4_LAYER); }
std::string Configure::Chocolate5() { return ItemTemplate(ITEM_TYPE::CHOCOLATE_5_LAYER); }
std::string Configure::Chocolate6() { return ItemTemplate(ITEM_TYPE::CHOCOLATE_6_LAYER); }
std::string Configure::RockCandy1() { return ItemTemplate(ITEM_TYPE::ROCK_CANDY_1); }
std::string Configure::RockCandy2() { return ItemTemplate(ITEM_TYPE::ROCK_CANDY_2); }
std::string Configure::RockCandy3() { return ItemTemplate(ITEM_TYPE::ROCK_CANDY_3); }
std::string Configure::RockCandy4() { return ItemTemplate(ITEM_TYPE::ROCK_CANDY_4); }
std::string Configure::RockCandy5() { return ItemTemplate(ITEM_TYPE::ROCK_CANDY_5); }
std::string Configure::RockCandy6() { return ItemTemplate(ITEM_TYPE::ROCK_CANDY_6); }
std::string Configure::RockCandyGeneric() { return kItems + "rock_candy_generic"; }
std::string Configure::Collectible1() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_1); }
std::string Configure::Collectible2() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_2); }
std::string Configure::Collectible3() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_3); }
std::string Configure::Collectible4() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_4); }
std::string Configure::Collectible5() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_5); }
std::string Configure::Collectible6() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_6); }
std::string Configure::Collectible7() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_7); }
std::string Configure::Collectible8() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_8); }
std::string Configure::Collectible9() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_9); }
std::string Configure::Collectible10() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_10); }
std::string Configure::Collectible11() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_11); }
std::string Configure::Collectible12() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_12); }
std::string Configure::Collectible13() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_13); }
std::string Configure::Collectible14() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_14); }
std::string Configure::Collectible15() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_15); }
std::string Configure::Collectible16() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_16); }
std::string Configure::Collectible17() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_17); }
std::string Configure::Collectible18() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_18); }
std::string Configure::Collectible19() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_19); }
std::string Configure::Collectible20() { return ItemTemplate(ITEM_TYPE::COLLECTIBLE_20); }
std::string Configure::CollectibleBox() { return kItems + "collectible_box"; }
std::string Configure::ColumnRowBreaker() { return kItems + "column_row_breaker"; }
std::string Configure::GenericBombBreaker() { return kItems + "generic_bomb_breaker"; }
std::string Configure::GenericXBreaker() { return kItems + "generic_x_breaker"; }
std::string Configure::Waffle1() { return kItems + "waffle_1"; }
std::string Configure::Waffle2() { return kItems + "waffle_2"; }
std::string Configure::Waffle3() { return kItems + "waffle_3"; }
std::string Configure::Cage1() { return kItems + "cage_1"; }
// These six names fix which number stands for which colour, from 1 for blue to 6 for yellow. They
// return copies; code that looks up paths often does better with CookieExplosion, which returns a
// reference.
std::string Configure::BlueCookieExplosion() { return CookieExplosion(1); }
std::string Configure::GreenCookieExplosion() { return CookieExplosion(2); }
std::string Configure::OrangeCookieExplosion() { return CookieExplosion(3); }
std::string Configure::PurpleCookieExplosion() { return CookieExplosion(4); }
std::string Configure::RedCookieExplosion() { return CookieExplosion(5); }
std::string Configure::YellowCookieExplosion() { return CookieExplosion(6); }
std::string Configure::BreakerExplosion1() { return BreakerExplosion(1); }
std::string Configure::BreakerExplosion2() { return BreakerExplosion(2); }
std::string Configure::BreakerExplosion3() { return BreakerExplosion(3); }
std::string Configure::BreakerExplosion4() { return BreakerExplosion(4); }
std::string Configure::BreakerExplosion5() { return BreakerExplosion(5); }
std::string Configure::BreakerExplosion6() { return BreakerExplosion(6); }
std::string Configure::ColRowBreaker1() { return ColRowBreaker(1); }
std::string Configure::ColRowBreaker2() { return ColRowBreaker(2); }
std::string Configure::ColRowBreaker3() { return ColRowBreaker(3); }
std::string Configure::ColRowBreaker4() { return ColRowBreaker(4); }
std::string Configure::ColRowBreaker5() { return ColRowBreaker(5); }
std::string Configure::ColRowBreaker6() { return ColRowBreaker(6); }
std::string Configure::RainbowExplosion() { return "Effects/Rainbow"; }
std::string Configure::RingExplosion() { return "Effects/Moves Ring"; }
std::string Configure::MarshmallowExplosion() { return "Effects/Marshmallow Explosion"; }
std::string Configure::ChocolateExplosion() { return "Effects/Chocolate Explosion"; }
std::string Configure::BoosterActive() { return "Effects/Booster Active"; }
std::string Configure::StarExplode() { return "Effects/StarExplode"; }
std::string Configure::ColumnBreakerAnimation1() { return ColumnBreakerAnimation(1); }
std::string Configure::ColumnBreakerAnimation2() { return ColumnBreakerAnimation(2); }
std::string Configure::ColumnBreakerAnimation3() { return ColumnBreakerAnimation(3); }
std::string Configure::ColumnBreakerAnimation4() { return ColumnBreakerAnimation(4); }
std::string Configure::ColumnBreakerAnimation5() { return ColumnBreakerAnimation(5); }
std::string Configure::ColumnBreakerAnimation6() { return ColumnBreakerAnimation(6); }
std::string Configure::BigColumnBreakerAnimation1() { return BigColumnBreakerAnimation(1); }
std::string Configure::BigColumnBreakerAnimation2() { return BigColumnBreakerAnimation(2); }
std::string Configure::BigColumnBreakerAnimation3() { return BigColumnBreakerAnimation(3); }
std::string Configure::BigColumnBreakerAnimation4() { return BigColumnBreakerAnimation(4); }
std::string Configure::BigColumnBreakerAnimation5() { return BigColumnBreakerAnimation(5); }
std::string Configure::BigColumnBreakerAnimation6() { return BigColumnBreakerAnimation(6); }
std::string Configure::StarGold() { return "Prefabs/PlayScene/UI/StarGold"; }
// The same path as StarGold but written out a second time, so moving that prefab means changing
// both lines.
std::string Configure::ProgressGoldStar() { return "Prefabs/PlayScene/UI/StarGold"; }
std::string Configure::Mask() { return "Prefabs/PlayScene/Mask"; }
std::string Configure::Level1Step1() { return kHelp + "Level1Step1"; }
std::string Configure::Level1Step2() { return kHelp + "Level1Step2"; }
std::string Configure::Level1Step3() { return kHelp + "Level1Step3"; }
std::string Configure::Level2Step1() { return kHelp + "Level2Step1"; }
std::string Configure::Level2Step2() { return kHelp + "Level2Step2"; }
std::string Configure::Level2Step3() { return kHelp + "Level2Step3"; }
std::string Configure::Level3Step1() { return kHelp + "Level3Step1"; }
std::string Configure::Level3Step2() { return kHelp + "Level3Step2"; }
std::string Configure::Level3Step3() { return kHelp + "Level3Step3"; }
std::string Configure::Level3Step4() { return kHelp + "Level3Step4"; }
std::string Configure::Level3Step5() { return kHelp + "Level3Step5"; }
std::string Configure::Level4Step1() { return kHelp + "Level4Step1"; }
std::string Configure::Level4Step2() { return kHelp + "Level4Step2"; }
std::string Configure::Level4Step3() { return kHelp + "Level4Step3"; }
std::string Configure::Level5Step1() { return kHelp + "Level5Step1"; }
std::string Configure::Level5Step2() { return kHelp + "Level5Step2"; }
std::string Configure::LoadingImage() { return "Prefabs/MapScene/Loading Image"; }
// The name is appended as it stands, with no check; an empty one gives just the folder "Cakes/".
std::string Configure::Cake(const std::string& name) { return "Cakes/" + name; }
