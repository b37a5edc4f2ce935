#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

// The map's scrolled content: as tall as the background pictures stacked in it, 720 wide.
class UIScrollContent : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> images;

  void Start() override;
};
