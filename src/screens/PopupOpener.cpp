/*
 * Creates popups from a template path and starts them, finding the canvas by name when none was
 * set.
 */
#include "screens/PopupOpener.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "screens/Popup.h"

void PopupOpener::Start() { FindCanvas(); }

void PopupOpener::FindCanvas() {
  if (!parent) parent = engine::Ref<engine::GameObject>(engine::Engine::Get().Find("Canvas"));
}

bool PopupOpener::HasOpen() const {
  const std::size_t slash = popupPrefab.find_last_of('/');
  // "Prefabs/Popups/ProgressNoticePopup" becomes "ProgressNoticePopup(Clone)", the name its
  // instances carry.
  const std::string name = (slash == std::string::npos ? popupPrefab : popupPrefab.substr(slash + 1)) + "(Clone)";
  return Popup::FindOpen(name) != nullptr;
}

Popup* PopupOpener::OpenPopupOnce() { return HasOpen() ? nullptr : OpenPopup(); }

Popup* PopupOpener::OpenPopup() {
  FindCanvas();
  if (popupPrefab.empty() || !parent) return nullptr;
  engine::GameObject* object = engine::Instantiate(popupPrefab, parent.Get());
  if (!object) return nullptr;
  object->SetActive(true);
  object->SetAsLastSibling();
  Popup* popup = object->GetComponent<Popup>();
  if (popup) {
    // The opening runs first, so it reads the panel's resting scale before an override of Open can
    // touch anything.
    popup->PlayOpening();
    popup->Open();
  }
  return popup;
}
