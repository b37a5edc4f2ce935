#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
}

// Gives a switch its on and off pictures, on the image of the same object.
class SpriteSwapper : public engine::Component {
 public:
  std::string enabledSprite;
  std::string disabledSprite;

  // Shows the other picture.
  void SwapSprite();
  // True while the on picture shows.
  [[nodiscard]] bool IsEnabled() const { return m_swapped; }

  void Awake() override;

 private:
  bool m_swapped = true;
  engine::Image* m_image = nullptr;
};
