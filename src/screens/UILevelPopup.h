#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "screens/Popup.h"

namespace engine {
class GameObject;
}
class PopupOpener;

// The popup of one level on the map: its number, the stars earned, its cake and target text, the
// three begin-booster slots and the play button. Slot 1 is five extra moves, slot 2 a rainbow,
// slot 3 a bomb breaker; a slot's selection lives in Configure (beginFiveMoves, beginRainbow,
// beginBombBreaker), where the level start reads it.
class UILevelPopup : public Popup {
 public:
  engine::Ref<engine::GameObject> levelText;
  engine::Ref<engine::GameObject> star1, star2, star3;
  engine::Ref<engine::GameObject> cake;
  engine::Ref<engine::GameObject> tick1, tick2, tick3;
  engine::Ref<engine::GameObject> add1, add2, add3;
  engine::Ref<engine::GameObject> number1, number2, number3;
  engine::Ref<engine::GameObject> targetText;
  engine::Ref<PopupOpener> beginBooster1Popup, beginBooster2Popup, beginBooster3Popup;
  bool avaialbe1 = false, avaialbe2 = false, avaialbe3 = false;
  engine::Ref<engine::GameObject> booster1, booster2, booster3;
  engine::Ref<engine::GameObject> locked1, locked2, locked3;
  engine::Ref<engine::GameObject> lockedText1, lockedText2, lockedText3;
  // The picture file of an asset path such as the cake's; set where the popup is assembled.
  std::function<std::string(const std::string& path)> spriteForPath;

  // Fills the popup for the loaded level.
  void Open() override;

  void BeginBoosterClick(int booster);
  void PlayButtonClick();
  void ButtonClickAudio();

  // Whether begin booster `booster` (1 to 3) is selected for the coming level.
  [[nodiscard]] static bool BoosterSelected(int booster);

 private:
  struct Slot;
  [[nodiscard]] Slot SlotOf(int booster);
  void ShowSlot(int booster);
};
