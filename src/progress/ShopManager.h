#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SingleInstance.h"
#include "screens/Popup.h"

namespace engine {
class AnimatedButton;
}
struct CoinPackage;

// The shop popup: coin packages paid through the store seam (Purchase), and the button that
// pays coins for a rewarded video, pressable while the ads controller has one loaded.
class ShopManager : public Popup {
 public:
  static constexpr SingleInstance<ShopManager> instance{};

  engine::Ref<engine::AnimatedButton> watch;
  bool clicking = false;  // a request less than a second ago

  // The shop's package number `index` (from 0, in Purchase::Packages order).
  void BuyPackageButtonClick(int index);
  void WatchVideoForCoinButtonClick();
  // The reward for a watched video; it touches only the app-wide progress, as the shop may have
  // closed by the time the video does.
  static void GetReward();
  // The coin label of an open lose popup follows the balance by itself (CoinAmountLabel); this
  // refreshes it at once.
  static void UpdateCoinAmountLabel();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine ClearClicking();
};
