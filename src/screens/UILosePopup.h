#pragma once

#include "engine/Ref.h"
#include "screens/Popup.h"

namespace engine {
class GameObject;
}
class PopupOpener;

// The moves ran out: buy five more and play on, pay to pass the level, replay or leave.
class UILosePopup : public Popup {
 public:
  engine::GameObject* keepCost = nullptr;
  engine::GameObject* coinText = nullptr;
  engine::GameObject* skipCost = nullptr;
  engine::Ref<PopupOpener> shopPopup;

  void Open() override;
  void KeepButtonClick();
  void SkipButtonClick();
  void ReplayButtonClick();
  void ExitButtonClick();
  // Shows the coin balance as it stands (after a purchase in the shop, say).
  void UpdateCoinAmountLabel();

 private:
  // Opens the shop unless one is open already; a second tap in quick succession opens no second.
  void OpenShop();
};
