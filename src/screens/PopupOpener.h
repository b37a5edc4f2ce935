#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
class Popup;

// Opens one kind of popup: an instance of the template `popupPrefab`, placed last (so on top)
// under the screen's canvas and named after the template with "(Clone)". OpenPopup twice makes
// two; the buttons of the game open theirs with OpenPopupOnce.
class PopupOpener : public engine::Component {
 public:
  std::string popupPrefab;
  // The canvas the popup goes on; when unset, the object named "Canvas", looked up at start and
  // again on opening.
  engine::Ref<engine::GameObject> parent;

  // The popup opened, or nullptr (with the reason logged by the engine) when the template or the
  // canvas is missing.
  virtual Popup* OpenPopup();
  // OpenPopup unless a popup of this kind is open already (one closing does not count): a tap
  // doubled by the finger, or one racing the game's own opening, must not stack a second copy.
  // Nullptr when one was open or none could be made.
  Popup* OpenPopupOnce();
  // Whether a popup of this kind is open and not closing.
  [[nodiscard]] bool HasOpen() const;

  void Start() override;

 private:
  void FindCanvas();
};
