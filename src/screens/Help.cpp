#include "screens/Help.h"

void Help::Awake() { instance.Claim(this, InstanceScope::SCREEN); }

void Help::Show() {}
void Help::Hide() {}
void Help::HideOnSwapBack() {}
void Help::ShowOnMap() {}
