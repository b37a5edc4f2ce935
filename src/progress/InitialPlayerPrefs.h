#pragma once

#include "engine/Component.h"

// Part of the first screen: a new player starts with music and sound on. Switches the player has
// set, either way, stay as they are.
class InitialPlayerPrefs : public engine::Component {
 public:
  void Awake() override;
};
