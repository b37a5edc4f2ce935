#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
class Popup;

// Opens one kind of popup: an instance of the template `popupPrefab`, placed last (so on top)
// under the screen's canvas and named after the template with "(Clone)". Opening twice makes two;
// callers that must not look for the name first.
class PopupOpener : public engine::Component {
 public:
  std::string popupPrefab;
  // The canvas the popup goes on; when unset, the object named "Canvas", looked up at start and
  // again on opening.
  engine::Ref<engine::GameObject> parent;

  // The popup opened, or nullptr (with the reason logged by the engine) when the template or the
  // canvas is missing.
  virtual Popup* OpenPopup();

  void Start() override;

 private:
  void FindCanvas();
};
