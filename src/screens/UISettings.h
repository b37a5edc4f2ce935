#pragma once

#include "content/SingleInstance.h"
#include "engine/Component.h"

// The settings button of the play screen.
class UISettings : public engine::Component {
 public:
  static constexpr SingleInstance<UISettings> Instance{};

  void SettingsClick();

  void Awake() override;
};
