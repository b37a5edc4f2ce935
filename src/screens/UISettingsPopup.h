#pragma once

#include "engine/Component.h"

class UISettingsPopup : public engine::Component {
 public:
  void CloseButtonClick();
};
