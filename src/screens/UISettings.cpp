#include "screens/UISettings.h"

UISettings* UISettings::Instance = nullptr;

void UISettings::Awake() { Instance = this; }

void UISettings::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// There is no settings popup to open.
void UISettings::SettingsClick() {}
