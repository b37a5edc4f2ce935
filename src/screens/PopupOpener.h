#pragma once

#include "engine/Component.h"

// Opens one popup on the screen's canvas.
class PopupOpener : public engine::Component {
 public:
  void OpenPopup();
};
