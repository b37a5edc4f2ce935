#include "screens/Help.h"

Help* Help::instance = nullptr;

void Help::Awake() {
  if (instance == nullptr) instance = this;
}

void Help::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Help::Show() {}
void Help::Hide() {}
void Help::HideOnSwapBack() {}
