#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "content/Enums.h"
#include "engine/Component.h"
#include "engine/SingleInstance.h"

namespace engine {
// A forward declaration is enough here because the class appears only as a reference in the hook's
// signature. Code that uses the object inside a hook needs the full engine header.
class GameObject;
}

// The game-wide configuration record: tuning values, prices, lives, the names of stored
// values and the catalogue of asset paths. One instance lives for the whole run.
class Configure : public engine::Component {
 public:
  // Configure is still incomplete at this point, so SingleInstance<Configure> must not need its
  // size or members when the class template is instantiated. Code there that does need them
  // belongs in member function bodies, which are instantiated later.
  static constexpr SingleInstance<Configure> instance{};

  // Designer values, from the tuning file
  float swapTime = 0;
  // The zeros in this block are placeholders, not playable values. Code that runs before a
  // successful load sees durations, scores and prices of 0, with nothing in the field to tell that
  // apart from a real setting of 0.
  float destroyTime = 0;
  float dropTime = 0;
  float changingTime = 0;
  float hintDelay = 0;
  int scoreItem = 0;
  int finishedScoreItem = 0;
  int bonus1Star = 0;
  int bonus2Star = 0;
  int bonus3Star = 0;
  int package1Amount = 0;
  int package2Amount = 0;
  int beginFiveMovesLevel = 0;
  int beginRainbowLevel = 0;
  int beginBombBreakerLevel = 0;
  int beginFiveMovesCost1 = 0;
  int beginFiveMovesCost2 = 0;
  int beginRainbowCost1 = 0;
  int beginRainbowCost2 = 0;
  int beginBombBreakerCost1 = 0;
  int beginBombBreakerCost2 = 0;
  int keepPlayingCost = 0;
  int skipLevelCost = 0;
  int singleBreakerCost1 = 0;
  int singleBreakerCost2 = 0;
  int rowBreakerCost1 = 0;
  int rowBreakerCost2 = 0;
  int columnBreakerCost1 = 0;
  int columnBreakerCost2 = 0;
  int rainbowBreakerCost1 = 0;
  int rainbowBreakerCost2 = 0;
  int ovenBreakerCost1 = 0;
  int ovenBreakerCost2 = 0;
  // Starts at 5 where its neighbours start at 0, so a reader that comes before the tuning gets a
  // usable number.
  int plusMoves = 5;
  bool showHint = false;
  // Not in the game's file: the game always reshuffles a board without moves; a test that draws
  // one to play with keeps it as drawn.
  bool reshuffleWithoutMoves = true;
  int autoPopup = 0;
  // These flags sit on the shared record, so a value set by one screen is what the next reader
  // finds. The class declares no method to reset them; whoever sets one has to see that it is
  // cleared again.
  bool beginFiveMoves = false;
  bool beginRainbow = false;
  bool beginBombBreaker = false;
  bool touchIsSwallowed = false;
  // Has a working default of 100, so it is never 0 merely because no tuning was applied yet.
  int maxLevel = 100;
  bool checkSwap = false;
  int encouragingPopup = 0;
  // The running values start here and share the record with the settings. The stored-value names
  // further down hold an entry for each of life, timer and exitDateTime, so a change to the type
  // or meaning of one of these also affects what is kept under its name.
  int life = 0;
  float timer = 0;
  std::string exitDateTime;
  int maxLife = 0;
  // The parts are three independent integers and the type puts no range on them. An hour and a
  // half fits as 1 and 30 or as 0 and 90, so code that combines them should add them up instead of
  // assuming minutes and seconds below 60.
  int lifeRecoveryHour = 0;
  int lifeRecoveryMinute = 0;
  int lifeRecoverySecond = 0;
  int recoveryCostPerLife = 0;

  // Also from the tuning file, read by other records: the new player's stock (GameData), the
  // ad units (AdService, BannerAd) and the store page (loading overlays).
  int startPlayerCoin = 0;
  int startSingleBreaker = 0;
  int startRowBreaker = 0;
  int startColumnBreaker = 0;
  int startRainbowBreaker = 0;
  int startOvenBreaker = 0;
  int startBeginFiveMoves = 0;
  int startBeginRainbow = 0;
  int startBeginBombBreaker = 0;
  std::string interstitialId;
  std::string rewardedId;
  std::string interstitialId1;
  std::string rewardedId1;
  std::string bannerId;
  // The local ad network and the ads' pacing (unscaled seconds).
  float adLoadSeconds = 0.5f;
  float adFillRate = 1;
  std::string adFailingUnit;  // a unit that never fills, to try the fallbacks; empty for none
  float adRewardedSeconds = 5;
  // The least time from one interstitial's close to the next one's show.
  float adInterstitialGap = 120;
  float adRetrySeconds = 5;  // the first wait before a failed slot asks again; doubles to 8 times
  std::string storeUrl;

  // Names of stored values
  static constexpr int maxCookies = 6;
  // These strings are built at start-up, so unlike maxCookies they cannot be used in constant
  // expressions. Being inline, each is one object shared by the whole program and needs no
  // definition in a source file.
  static inline const std::string game_data{"cookie.dat"};
  // The text in quotes is what identifies a stored value; the C++ name can be changed freely.
  // Editing the text makes values saved under the old one unreachable, so existing players would
  // appear to have lost them.
  static inline const std::string opened_level{"opened_level"};
  static inline const std::string level_statistics{"level_statistics"};
  static inline const std::string level_star{"level_star"};
  static inline const std::string level_score{"level_score"};
  static inline const std::string level_number{"level_number"};
  static inline const std::string player_coin{"player_coin"};
  static inline const std::string single_breaker{"single_breaker"};
  static inline const std::string row_breaker{"row_breaker"};
  static inline const std::string column_breaker{"column_breaker"};
  static inline const std::string rainbow_breaker{"rainbow_breaker"};
  static inline const std::string oven_breaker{"oven_breaker"};
  static inline const std::string begin_five_moves{"begin_five_moves"};
  static inline const std::string begin_rainbow{"begin_rainbow"};
  static inline const std::string begin_bomb_breaker{"begin_bomb_breaker"};
  // The text here does not equal the C++ name: it carries a "string_" prefix, as do the two below.
  // Use the constant rather than retyping the name, or the lookup goes to a different key.
  static inline const std::string exit_date_time{"string_exit_date_time"};
  static inline const std::string stringLife{"string_life"};
  static inline const std::string stringTimer{"string_timer"};
  // The sound switches' preference keys: 1 on, 0 off.
  static inline const std::string music_on{"music_on"};
  static inline const std::string sound_on{"sound_on"};

  // The tuning file, relative to the asset folder.
  static inline const std::string tuningFile{"config/game.json"};

  // Applies every designer value of a tuning document, or none: on a fault `fault` names the
  // file and the key, and the record is unchanged.
  [[nodiscard]] bool ApplyTuning(std::string_view jsonText, const std::string& fileName,
                                 std::string& fault);
  // Reads and applies the asset folder's tuning file.
  [[nodiscard]] bool LoadTuning(std::string& fault);

  // The moment that was never set: the earliest date, in the stored form. Compared as text.
  static inline const std::string kNeverSetMoment{"0001-01-01T00:00:00+00:00"};
  // The stored life, timer and moment into this record; a damaged value comes back into range.
  void LoadLifeInfo();
  void SaveLifeInfo();

  // Set by the lives display: a return to the foreground stops its recovery timer so that it
  // re-checks the time that passed.
  static inline thread_local std::function<void(engine::GameObject& lifeBar)> onLifeBarResume;

  void Awake() override;
  // One method serves both directions, told apart by the argument, so work meant for leaving and
  // work meant for returning must each be guarded by it.
  void OnApplicationPause(bool paused) override;
  // A process that the system kills gets no such call, so state that must survive cannot depend on
  // this method alone.
  void OnApplicationQuit() override;

  // Asset catalogue: resource paths of templates, effects and sprites. The pieces' paths come
  // from the item-type table; the effects of a colour follow one rule each (colour 1..6, empty
  // for any other).
  [[nodiscard]] static std::string ItemTemplate(ITEM_TYPE type);
  // Returns a reference, as do the four lookups below, so the string must outlive the call,
  // including the empty one given for a bad colour. Colours count from 1: 1 and 6 are the ends of
  // the range, while 0 and 7 both give the empty string. A caller holding a zero-based index has
  // to add 1.
  [[nodiscard]] static const std::string& CookieExplosion(int color);
  [[nodiscard]] static const std::string& BreakerExplosion(int color);
  [[nodiscard]] static const std::string& ColRowBreaker(int color);
  [[nodiscard]] static const std::string& ColumnBreakerAnimation(int color);
  [[nodiscard]] static const std::string& BigColumnBreakerAnimation(int color);
  // From here on the paths are returned by value. A c_str() pointer or string_view taken straight
  // from the call dangles once the full expression ends, so keep the string in a variable first.
  [[nodiscard]] static std::string NodePrefab();
  [[nodiscard]] static std::string LightTilePrefab();
  [[nodiscard]] static std::string DarkTilePrefab();
  [[nodiscard]] static std::string NoneTilePrefab();
  [[nodiscard]] static std::string TileBorderTop();
  [[nodiscard]] static std::string TileBorderBottom();
  [[nodiscard]] static std::string TileBorderLeft();
  [[nodiscard]] static std::string TileBorderRight();
  // The number is part of the function name and cannot be chosen at run time. Code that holds an
  // ITEM_TYPE should go through ItemTemplate instead of switching over these.
  [[nodiscard]] static std::string Cookie1();
  [[nodiscard]] static std::string Cookie2();
  [[nodiscard]] static std::string Cookie3();
  [[nodiscard]] static std::string Cookie4();
  [[nodiscard]] static std::string Cookie5();
  [[nodiscard]] static std::string Cookie6();
  [[nodiscard]] static std::string Cookie1ColumnBreaker();
  [[nodiscard]] static std::string Cookie2ColumnBreaker();
  [[nodiscard]] static std::string Cookie3ColumnBreaker();
  [[nodiscard]] static std::string Cookie4ColumnBreaker();
  [[nodiscard]] static std::string Cookie5ColumnBreaker();
  [[nodiscard]] static std::string Cookie6ColumnBreaker();
  [[nodiscard]] static std::string Cookie1RowBreaker();
  [[nodiscard]] static std::string Cookie2RowBreaker();
  [[nodiscard]] static std::string Cookie3RowBreaker();
  [[nodiscard]] static std::string Cookie4RowBreaker();
  [[nodiscard]] static std::string Cookie5RowBreaker();
  [[nodiscard]] static std::string Cookie6RowBreaker();
  [[nodiscard]] static std::string Cookie1BombBreaker();
  [[nodiscard]] static std::string Cookie2BombBreaker();
  [[nodiscard]] static std::string Cookie3BombBreaker();
  [[nodiscard]] static std::string Cookie4BombBreaker();
  [[nodiscard]] static std::string Cookie5BombBreaker();
  [[nodiscard]] static std::string Cookie6BombBreaker();
  [[nodiscard]] static std::string Cookie1XBreaker();
  [[nodiscard]] static std::string Cookie2XBreaker();
  [[nodiscard]] static std::string Cookie3XBreaker();
  [[nodiscard]] static std::string Cookie4XBreaker();
  [[nodiscard]] static std::string Cookie5XBreaker();
  [[nodiscard]] static std::string Cookie6XBreaker();
  [[nodiscard]] static std::string CookieRainbow();
  [[nodiscard]] static std::string Marshmallow();
  [[nodiscard]] static std::string Gingerbread1();
  [[nodiscard]] static std::string Gingerbread2();
  [[nodiscard]] static std::string Gingerbread3();
  [[nodiscard]] static std::string Gingerbread4();
  [[nodiscard]] static std::string Gingerbread5();
  [[nodiscard]] static std::string Gingerbread6();
  [[nodiscard]] static std::string GingerbreadGeneric();
  // The digit counts layers here, not colours: the matching item names run from CHOCOLATE_1_LAYER
  // to CHOCOLATE_6_LAYER.
  [[nodiscard]] static std::string Chocolate1();
  [[nodiscard]] static std::string Chocolate2();
  [[nodiscard]] static std::string Chocolate3();
  [[nodiscard]] static std::string Chocolate4();
  [[nodiscard]] static std::string Chocolate5();
  [[nodiscard]] static std::string Chocolate6();
  [[nodiscard]] static std::string RockCandy1();
  [[nodiscard]] static std::string RockCandy2();
  [[nodiscard]] static std::string RockCandy3();
  [[nodiscard]] static std::string RockCandy4();
  [[nodiscard]] static std::string RockCandy5();
  [[nodiscard]] static std::string RockCandy6();
  [[nodiscard]] static std::string RockCandyGeneric();
  // The twenty functions parallel the names COLLECTIBLE_1 to COLLECTIBLE_20 in the item name
  // table, so another collectible means extending both.
  [[nodiscard]] static std::string Collectible1();
  [[nodiscard]] static std::string Collectible2();
  [[nodiscard]] static std::string Collectible3();
  [[nodiscard]] static std::string Collectible4();
  [[nodiscard]] static std::string Collectible5();
  [[nodiscard]] static std::string Collectible6();
  [[nodiscard]] static std::string Collectible7();
  [[nodiscard]] static std::string Collectible8();
  [[nodiscard]] static std::string Collectible9();
  [[nodiscard]] static std::string Collectible10();
  [[nodiscard]] static std::string Collectible11();
  [[nodiscard]] static std::string Collectible12();
  [[nodiscard]] static std::string Collectible13();
  [[nodiscard]] static std::string Collectible14();
  [[nodiscard]] static std::string Collectible15();
  [[nodiscard]] static std::string Collectible16();
  [[nodiscard]] static std::string Collectible17();
  [[nodiscard]] static std::string Collectible18();
  [[nodiscard]] static std::string Collectible19();
  [[nodiscard]] static std::string Collectible20();
  [[nodiscard]] static std::string CollectibleBox();
  [[nodiscard]] static std::string ColumnRowBreaker();
  [[nodiscard]] static std::string GenericBombBreaker();
  [[nodiscard]] static std::string GenericXBreaker();
  [[nodiscard]] static std::string Waffle1();
  [[nodiscard]] static std::string Waffle2();
  [[nodiscard]] static std::string Waffle3();
  [[nodiscard]] static std::string Cage1();
  // These six carry colour words where the other effects carry digits, and the declarations do not
  // show which word belongs to which number. With a numeric colour, call CookieExplosion.
  [[nodiscard]] static std::string BlueCookieExplosion();
  [[nodiscard]] static std::string GreenCookieExplosion();
  [[nodiscard]] static std::string OrangeCookieExplosion();
  [[nodiscard]] static std::string PurpleCookieExplosion();
  [[nodiscard]] static std::string RedCookieExplosion();
  [[nodiscard]] static std::string YellowCookieExplosion();
  // BreakerExplosion1() and BreakerExplosion(1) are different functions: this one returns its own
  // copy, the other a reference to a shared string. The same split holds for the other numbered
  // effect families.
  [[nodiscard]] static std::string BreakerExplosion1();
  [[nodiscard]] static std::string BreakerExplosion2();
  [[nodiscard]] static std::string BreakerExplosion3();
  [[nodiscard]] static std::string BreakerExplosion4();
  [[nodiscard]] static std::string BreakerExplosion5();
  [[nodiscard]] static std::string BreakerExplosion6();
  [[nodiscard]] static std::string ColRowBreaker1();
  [[nodiscard]] static std::string ColRowBreaker2();
  [[nodiscard]] static std::string ColRowBreaker3();
  [[nodiscard]] static std::string ColRowBreaker4();
  [[nodiscard]] static std::string ColRowBreaker5();
  [[nodiscard]] static std::string ColRowBreaker6();
  [[nodiscard]] static std::string RainbowExplosion();
  [[nodiscard]] static std::string RingExplosion();
  [[nodiscard]] static std::string MarshmallowExplosion();
  [[nodiscard]] static std::string ChocolateExplosion();
  [[nodiscard]] static std::string BoosterActive();
  [[nodiscard]] static std::string StarExplode();
  [[nodiscard]] static std::string ColumnBreakerAnimation1();
  [[nodiscard]] static std::string ColumnBreakerAnimation2();
  [[nodiscard]] static std::string ColumnBreakerAnimation3();
  [[nodiscard]] static std::string ColumnBreakerAnimation4();
  [[nodiscard]] static std::string ColumnBreakerAnimation5();
  [[nodiscard]] static std::string ColumnBreakerAnimation6();
  [[nodiscard]] static std::string BigColumnBreakerAnimation1();
  [[nodiscard]] static std::string BigColumnBreakerAnimation2();
  [[nodiscard]] static std::string BigColumnBreakerAnimation3();
  [[nodiscard]] static std::string BigColumnBreakerAnimation4();
  [[nodiscard]] static std::string BigColumnBreakerAnimation5();
  [[nodiscard]] static std::string BigColumnBreakerAnimation6();
  [[nodiscard]] static std::string StarGold();
  [[nodiscard]] static std::string ProgressGoldStar();
  [[nodiscard]] static std::string Mask();
  // The number of steps differs by level: 3, 3, 5, 3 and 2 for levels 1 to 5. A loop over steps
  // needs the count for its level.
  [[nodiscard]] static std::string Level1Step1();
  [[nodiscard]] static std::string Level1Step2();
  [[nodiscard]] static std::string Level1Step3();
  [[nodiscard]] static std::string Level2Step1();
  [[nodiscard]] static std::string Level2Step2();
  [[nodiscard]] static std::string Level2Step3();
  [[nodiscard]] static std::string Level3Step1();
  [[nodiscard]] static std::string Level3Step2();
  [[nodiscard]] static std::string Level3Step3();
  [[nodiscard]] static std::string Level3Step4();
  [[nodiscard]] static std::string Level3Step5();
  [[nodiscard]] static std::string Level4Step1();
  [[nodiscard]] static std::string Level4Step2();
  [[nodiscard]] static std::string Level4Step3();
  [[nodiscard]] static std::string Level5Step1();
  [[nodiscard]] static std::string Level5Step2();
  [[nodiscard]] static std::string LoadingImage();
  // The path depends on text supplied by the caller, so a misspelt name compiles and can only show
  // up at run time.
  [[nodiscard]] static std::string Cake(const std::string& name);
};
