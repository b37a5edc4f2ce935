#include "screens/UISettings.h"

UISettings* UISettings::Instance = nullptr;

void UISettings::Awake() { Instance = this; }

void UISettings::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The settings popup does not exist yet.
void UISettings::SettingsClick() {}
