#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "screens/Popup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class PopupOpener;

// The lives popup on the map: how many lives are left, and a full refill for coins.
class LifePopup : public Popup {
 public:
  engine::Ref<engine::Text> lifeRemain;
  engine::Ref<engine::Text> lifeCount;  // on the heart
  engine::Ref<engine::Text> nextLife;   // the countdown, while a life is on its way
  engine::Ref<engine::Text> recoveryCost;  // its parent groups the price
  engine::Ref<engine::GameObject> recoveryButton;
  engine::Ref<PopupOpener> shopPopup;

  void RecoveryButtonClick();
  void ButtonClickAudio();

  void Open() override;
  // Lives come back while the popup is open: the count and the price follow them.
  void Update() override;

 private:
  // The price of the lives missing now.
  [[nodiscard]] int Cost() const;
  void Show();

  int cost = 0;
};
