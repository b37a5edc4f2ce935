/*
 * Connects the clips of the sound manager with the files they are loaded from. A fixed table pairs
 * each clip name with a path, and AssignSounds walks it, asks the manager for the field of that
 * name and stores the loaded clip there. A name the manager does not know is logged and the rest
 * still load. The three music loops are loaded last and go into no field.
 */
#include "app/SoundAssets.h"

#include "audio/AudioManager.h"
#include "engine/Log.h"

// The effects are WAV files as tools/make_sounds.py writes them; a build may ship them encoded
// otherwise (the browser's page has them as Ogg Vorbis, made from the WAV files when it is built).
#if defined(CRUMBLEWAY_EFFECT_FILE_TYPE)
#define EFFECT_FILE_TYPE CRUMBLEWAY_EFFECT_FILE_TYPE
#else
// Must be a string literal with its dot, since the table joins it to the path at compile time:
// "audio/swap" ".wav" becomes "audio/swap.wav".
#define EFFECT_FILE_TYPE ".wav"
#endif

// Built on the first call and shared by later ones, so the reference stays good. The first text of
// a row is handed to ClipField exactly as spelled, "exellent" included, while its file is named
// apart from it; change a clip name here and in the manager together.
const std::vector<SoundAsset>& SoundAssets() {
  static const std::vector<SoundAsset> assets = {
      {"swap", "audio/swap" EFFECT_FILE_TYPE},
      {"swapBack", "audio/swap_back" EFFECT_FILE_TYPE},
      {"cookieCrush", "audio/cookie_crush" EFFECT_FILE_TYPE},
      {"bomb", "audio/bomb" EFFECT_FILE_TYPE},
      {"bombExplode", "audio/bomb_explode" EFFECT_FILE_TYPE},
      {"colRowBreaker", "audio/col_row_breaker" EFFECT_FILE_TYPE},
      {"colRowBreakerExplode", "audio/col_row_breaker_explode" EFFECT_FILE_TYPE},
      {"rainbow", "audio/rainbow" EFFECT_FILE_TYPE},
      {"rainbowExplode", "audio/rainbow_explode" EFFECT_FILE_TYPE},
      {"drop", "audio/drop" EFFECT_FILE_TYPE},
      {"waffleExplode", "audio/waffle_explode" EFFECT_FILE_TYPE},
      {"cageExplode", "audio/cage_explode" EFFECT_FILE_TYPE},
      {"marshmallowExplode", "audio/marshmallow_explode" EFFECT_FILE_TYPE},
      {"chocolateExplode", "audio/chocolate_explode" EFFECT_FILE_TYPE},
      {"rockCandyExplode", "audio/rock_candy_explode" EFFECT_FILE_TYPE},
      {"gingerbreadExplode", "audio/gingerbread_explode" EFFECT_FILE_TYPE},
      {"gingerbread", "audio/gingerbread" EFFECT_FILE_TYPE},
      {"collectibleExplode", "audio/collectible_explode" EFFECT_FILE_TYPE},
      {"collectTarget", "audio/collect_target" EFFECT_FILE_TYPE},
      {"buttonClick", "audio/button_click" EFFECT_FILE_TYPE},
      {"coinPay", "audio/coin_pay" EFFECT_FILE_TYPE},
      {"coinAdd", "audio/coin_add" EFFECT_FILE_TYPE},
      {"UIPopupLevelSkipped", "audio/popup_level_skipped" EFFECT_FILE_TYPE},
      {"UIPopupTarget", "audio/popup_target" EFFECT_FILE_TYPE},
      {"UIPopupCompleted", "audio/popup_completed" EFFECT_FILE_TYPE},
      {"UIPopupWin", "audio/popup_win" EFFECT_FILE_TYPE},
      {"UIPopupLose", "audio/popup_lose" EFFECT_FILE_TYPE},
      {"UIPopupNoMatches", "audio/popup_no_matches" EFFECT_FILE_TYPE},
      {"singleBooster", "audio/single_booster" EFFECT_FILE_TYPE},
      {"rowBooster", "audio/row_booster" EFFECT_FILE_TYPE},
      {"columnBooster", "audio/column_booster" EFFECT_FILE_TYPE},
      {"rainbowBooster", "audio/rainbow_booster" EFFECT_FILE_TYPE},
      {"ovenBooster", "audio/oven_booster" EFFECT_FILE_TYPE},
      {"amazing", "audio/amazing" EFFECT_FILE_TYPE},
      {"exellent", "audio/excellent" EFFECT_FILE_TYPE},
      {"great", "audio/great" EFFECT_FILE_TYPE},
      {"star1", "audio/star1" EFFECT_FILE_TYPE},
      {"star2", "audio/star2" EFFECT_FILE_TYPE},
      {"star3", "audio/star3" EFFECT_FILE_TYPE},
  };
  return assets;
}

void AssignSounds(AudioManager& manager) {
  for (const SoundAsset& asset : SoundAssets()) {
    // The field is looked up before the file is loaded, so a row without a field costs a log line
    // and no decoding.
    if (engine::AudioClip* field = manager.ClipField(asset.clip))
      *field = engine::AudioClip::Load(asset.path);
    else
      engine::LogError(std::string("sound ") + asset.path + ": the sound manager has no clip " + asset.clip);
  }
  // The loops too, so that they are ready before the screens that play them: decoding one takes
  // longer than a frame.
  for (const char* music : {kTitleMusic, kMapMusic, kPlayMusic}) (void)engine::AudioClip::Load(music);
}
