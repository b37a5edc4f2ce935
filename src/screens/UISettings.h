#pragma once

#include "engine/Component.h"

// The settings button of the play screen.
class UISettings : public engine::Component {
 public:
  static UISettings* Instance;

  void SettingsClick();

  void Awake() override;
  void OnDestroy() override;
};
