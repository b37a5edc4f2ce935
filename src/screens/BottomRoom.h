#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

// Reference units at the foot of a canvas that something drawn over the screen takes (the play
// screen's banner): whatever places itself by the window's bottom edge keeps above it.
class BottomRoom : public engine::Component {
 public:
  float height = 0;

  // The room kept by the canvas `object` is laid out on; 0 when it keeps none.
  [[nodiscard]] static float Under(const engine::GameObject& object);
};
