#pragma once

#include "content/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "screens/Popup.h"

namespace engine {
class AnimatedButton;
}
struct CoinPackage;

// The shop popup: coin packages paid through the store seam (Purchase), and the button that
// would pay coins for a rewarded video. There is no ads controller in this build, so that button
// stays shown and disabled.
class ShopManager : public Popup {
 public:
  static constexpr SingleInstance<ShopManager> instance{};

  engine::Ref<engine::AnimatedButton> watch;
  bool clicking = false;  // a request less than a second ago

  // The shop's package number `index` (from 0, in Purchase::Packages order).
  void BuyPackageButtonClick(int index);
  // The coin label of an open lose popup follows the balance by itself (CoinAmountLabel); this
  // refreshes it at once.
  void UpdateCoinAmountLabel();

  void Awake() override;
  void Update() override;

 private:
  engine::Routine ClearClicking();
};
