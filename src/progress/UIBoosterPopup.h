#pragma once

#include "engine/Component.h"

// A booster's purchase popup on the play screen.
class UIBoosterPopup : public engine::Component {
 public:
  void CloseButtonClick();
};
