#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

// Opens one popup on the screen's canvas: an instance of the template `popupPrefab` under
// `parent`. Without either, nothing opens and callers find no popup by name.
class PopupOpener : public engine::Component {
 public:
  std::string popupPrefab;
  engine::Ref<engine::GameObject> parent;

  void OpenPopup();
};
