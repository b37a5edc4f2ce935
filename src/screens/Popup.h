#pragma once

#include "engine/Component.h"

// An open popup. Closing removes it half a second later.
class Popup : public engine::Component {
 public:
  void Close();
};
