#include "screens/PopupOpener.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

void PopupOpener::OpenPopup() {
  if (popupPrefab.empty() || !parent) return;
  engine::Instantiate(popupPrefab, parent.Get());
}
