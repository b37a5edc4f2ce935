#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

// A label that shows the coin balance. It follows every change of the balance by itself, so no
// purchase, reward or refill has to know which labels are on screen.
class CoinAmountLabel : public engine::Component {
 public:
  engine::Ref<engine::Text> text;  // its own object's label when unset

  // Shows the balance now.
  void UpdateCoinAmountLabel();

  void Start() override;
  void LateUpdate() override;

 private:
  int shown_ = -1;
  bool showing_ = false;
};
