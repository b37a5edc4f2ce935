#pragma once

#include "engine/Ref.h"
#include "screens/Popup.h"

namespace engine {
class GameObject;
}
class PopupOpener;

// The moves ran out: buy five more and play on, pay to pass the level, replay or leave. A board
// that can offer no move at all ends the level the same way, but more moves would not help and
// the life spent on it is given back.
class UILosePopup : public Popup {
 public:
  engine::GameObject* titleText = nullptr;
  engine::GameObject* noMovesText = nullptr;  // shown in the keep button's place on such a board
  engine::GameObject* keepButton = nullptr;
  engine::GameObject* keepCost = nullptr;
  engine::GameObject* coinText = nullptr;
  engine::GameObject* skipCost = nullptr;
  engine::Ref<PopupOpener> shopPopup;
  // How far the player got: a slot per level target with its picture, the number still needed
  // and a tick for one that was met. A slot the level does not use is hidden.
  struct TargetLeft {
    engine::GameObject* slot = nullptr;
    engine::GameObject* icon = nullptr;
    engine::GameObject* amount = nullptr;
    engine::GameObject* tick = nullptr;
  };
  TargetLeft targetsLeft[4];
  // That the try cost a life, and how many are left.
  engine::GameObject* lifeText = nullptr;

  void Open() override;
  void KeepButtonClick();
  void SkipButtonClick();
  void ReplayButtonClick();
  void ExitButtonClick();
  // Shows the coin balance as it stands (after a purchase in the shop, say).
  void UpdateCoinAmountLabel();
  // Shows the targets still needed and the lives left, as they stand.
  void ShowHowFar();

 private:
  // Opens the shop unless one is open already; a second tap in quick succession opens no second.
  void OpenShop();
};
