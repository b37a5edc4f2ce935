#include "screens/UISettings.h"

void UISettings::Awake() { Instance.Claim(this, InstanceScope::SCREEN); }

// There is no settings popup to open.
void UISettings::SettingsClick() {}
