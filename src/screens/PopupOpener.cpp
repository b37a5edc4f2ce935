/*
 * Turns a template name into a live popup: instantiated, activated, raised above its siblings,
 * then animated and told to fill itself in.
 */
#include "screens/PopupOpener.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "screens/Popup.h"

void PopupOpener::Start() { FindCanvas(); }

void PopupOpener::FindCanvas() {
  if (!parent) parent = engine::Ref<engine::GameObject>(engine::Engine::Get().Find("Canvas"));
}

Popup* PopupOpener::OpenPopup() {
  // Start may have run before the canvas existed, so an unset parent gets another lookup.
  FindCanvas();
  if (popupPrefab.empty() || !parent) return nullptr;
  engine::GameObject* object = engine::Instantiate(popupPrefab, parent.Get());
  if (!object) return nullptr;
  object->SetActive(true);
  object->SetAsLastSibling();
  Popup* popup = object->GetComponent<Popup>();
  if (popup) {
    popup->PlayOpening();
    popup->Open();
  }
  return popup;
}
