/*
 * Links the sound manager's clips to their files and loads them. One table pairs clip names with
 * paths, and AssignSounds walks it, asking the manager for the field behind each name and storing
 * the loaded clip there.
 */
#include "app/SoundAssets.h"

#include "audio/AudioManager.h"
#include "engine/Log.h"

// Built on the first call and shared by reference afterwards. The left-hand names are keys for
// AudioManager::ClipField and must be spelled as it knows them, "exellent" included, even where
// the file name differs.
const std::vector<SoundAsset>& SoundAssets() {
  static const std::vector<SoundAsset> assets = {
      {"swap", "audio/swap.wav"},
      {"swapBack", "audio/swap_back.wav"},
      {"cookieCrush", "audio/cookie_crush.wav"},
      {"bomb", "audio/bomb.wav"},
      {"bombExplode", "audio/bomb_explode.wav"},
      {"colRowBreaker", "audio/col_row_breaker.wav"},
      {"colRowBreakerExplode", "audio/col_row_breaker_explode.wav"},
      {"rainbow", "audio/rainbow.wav"},
      {"rainbowExplode", "audio/rainbow_explode.wav"},
      {"drop", "audio/drop.wav"},
      {"waffleExplode", "audio/waffle_explode.wav"},
      {"cageExplode", "audio/cage_explode.wav"},
      {"marshmallowExplode", "audio/marshmallow_explode.wav"},
      {"chocolateExplode", "audio/chocolate_explode.wav"},
      {"rockCandyExplode", "audio/rock_candy_explode.wav"},
      {"gingerbreadExplode", "audio/gingerbread_explode.wav"},
      {"gingerbread", "audio/gingerbread.wav"},
      {"collectibleExplode", "audio/collectible_explode.wav"},
      {"collectTarget", "audio/collect_target.wav"},
      {"buttonClick", "audio/button_click.wav"},
      {"coinPay", "audio/coin_pay.wav"},
      {"coinAdd", "audio/coin_add.wav"},
      {"UIPopupLevelSkipped", "audio/popup_level_skipped.wav"},
      {"UIPopupTarget", "audio/popup_target.wav"},
      {"UIPopupCompleted", "audio/popup_completed.wav"},
      {"UIPopupWin", "audio/popup_win.wav"},
      {"UIPopupLose", "audio/popup_lose.wav"},
      {"UIPopupNoMatches", "audio/popup_no_matches.wav"},
      {"singleBooster", "audio/single_booster.wav"},
      {"rowBooster", "audio/row_booster.wav"},
      {"columnBooster", "audio/column_booster.wav"},
      {"rainbowBooster", "audio/rainbow_booster.wav"},
      {"ovenBooster", "audio/oven_booster.wav"},
      {"amazing", "audio/amazing.wav"},
      {"exellent", "audio/excellent.wav"},
      {"great", "audio/great.wav"},
      {"star1", "audio/star1.wav"},
      {"star2", "audio/star2.wav"},
      {"star3", "audio/star3.wav"},
  };
  return assets;
}

void AssignSounds(AudioManager& manager) {
  for (const SoundAsset& asset : SoundAssets()) {
    // ClipField hands out a pointer into the manager, so the clip is stored in place. A name it
    // does not know gives null; that is logged and the loop goes on, so one bad row does not cost
    // the remaining sounds. Running this again replaces the clips loaded before.
    if (engine::AudioClip* field = manager.ClipField(asset.clip))
      *field = engine::AudioClip::Load(asset.path);
    else
      engine::LogError(std::string("sound ") + asset.path + ": the sound manager has no clip " + asset.clip);
  }
}
