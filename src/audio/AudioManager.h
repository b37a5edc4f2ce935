#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/SingleInstance.h"

// One of the frequent effects that may start at most once per AudioManager::delay. It keeps the
// last start on the unscaled clock: a flag cleared by a routine would stay set for good when a
// screen change cancels the routine or the game's time stands still.
struct RateLimit {
  double lastStart = -1e9;
};

// The app-wide player of one-shot effects. Each game event that makes a sound calls one of the
// named operations; all of them end in PlaySingleSound, which honours the sound switch. Beyond
// the thirteen rate-limited effects, every clip is held to two voices started at least 50 ms
// apart, so a rainbow on a colour target does not start twenty copies at once. At most three
// board effects sound together: a cascade's pile-up would otherwise add up past full scale.
// Interface sounds are never held back by the board's.
class AudioManager : public engine::Component {
 public:
  static constexpr SingleInstance<AudioManager> instance{};
  static constexpr int kMaxVoices = 2;
  static constexpr double kVoiceGap = 0.05;
  static constexpr int kMaxBoardVoices = 3;
  static constexpr float kEffectsVolume = 0.5f;

  engine::AudioSource* efxSource = nullptr;
  engine::AudioSource* uiSource = nullptr;  // popups, buttons and coins, on channels kept for them

  engine::AudioClip swap, swapBack;
  engine::AudioClip cookieCrush, bomb, bombExplode, colRowBreaker, colRowBreakerExplode, rainbow, rainbowExplode;
  engine::AudioClip drop, waffleExplode, cageExplode, marshmallowExplode, chocolateExplode, rockCandyExplode;
  engine::AudioClip gingerbreadExplode, gingerbread, collectibleExplode, collectTarget;
  engine::AudioClip buttonClick, coinPay, coinAdd;
  engine::AudioClip UIPopupLevelSkipped, UIPopupTarget, UIPopupCompleted, UIPopupWin, UIPopupLose, UIPopupNoMatches;
  engine::AudioClip singleBooster, rowBooster, columnBooster, rainbowBooster, ovenBooster;
  engine::AudioClip amazing, exellent, great;
  engine::AudioClip star1, star2, star3;

  RateLimit playingCookieCrush, playingBomb, playingBombExplode, playingColRowBreaker, playingColRowBreakerExplode;
  RateLimit playingRainbow, playingRainbowExplode, playingDrop, playingWaffleExplode, playingCageExplode;
  RateLimit playingMarshmallowExplode, playingChocolateExplode, playingRockCandyExplode;

  // A clip field by its name ("swap", "UIPopupWin"), for the screens' set-up; null for a name
  // that is not one.
  [[nodiscard]] engine::AudioClip* ClipField(const std::string& name);
  [[nodiscard]] static const std::vector<std::string>& ClipNames();
  // True while `limit` holds its effect back.
  [[nodiscard]] bool IsPlaying(const RateLimit& limit) const;

  // Plays `clip` once, overlapping whatever plays, when the preference "sound_on" is 1.
  void PlaySingleSound(const engine::AudioClip& clip);
  // The same for a clip field named as ClipField takes it; a rate-limited clip keeps its limit.
  void PlaySingleSound(std::string_view clipName);

  void SwapAudio();
  void SwapBackAudio();
  void CookieCrushAudio();
  void BombBreakerAudio();
  void BombExplodeAudio();
  void ColRowBreakerAudio();
  void ColRowBreakerExplodeAudio();
  void RainbowAudio();
  void RainbowExplodeAudio();
  void DropAudio();
  void WaffleExplodeAudio();
  void CageExplodeAudio();
  void MarshmallowExplodeAudio();
  void ChocolateExplodeAudio();
  void RockCandyExplodeAudio();
  void GingerbreadExplodeAudio();
  void GingerbreadAudio();
  void CollectibleExplodeAudio();
  void CollectTargetAudio();
  void ButtonClickAudio();
  void CoinPayAudio();
  void CoinAddAudio();
  void PopupLevelSkippedAudio();
  void PopupTargetAudio();
  void PopupCompletedAudio();
  void PopupWinAudio();
  void PopupLoseAudio();
  void PopupNoMatchesAudio();
  void SingleBoosterAudio();
  void RowBoosterAudio();
  void ColumnBoosterAudio();
  void RainbowBoosterAudio();
  void OvenBoosterAudio();
  void amazingAudio();
  void exellentAudio();
  void greatAudio();
  void Star1Audio();
  void Star2Audio();
  void Star3Audio();

  void Awake() override;

 private:
  void Limited(RateLimit& limit, const engine::AudioClip& clip);
  [[nodiscard]] bool AdmitVoice(const engine::AudioClip& clip, bool interface, double now);
  [[nodiscard]] double LengthOf(const engine::AudioClip& clip);

  float delay = 0.3f;
  std::unordered_map<int, std::vector<double>> voiceStarts_;  // per clip id, on the unscaled clock
  std::vector<double> boardVoiceEnds_;
  std::unordered_map<int, double> lengths_;
};
