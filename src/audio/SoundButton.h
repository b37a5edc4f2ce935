#pragma once

#include "engine/Component.h"

class SpriteSwapper;
namespace engine {
class GameObject;
}

// The sound switch: effects on or off, kept in the preference "sound_on". A tap toggles the
// setting and then the picture.
class SoundButton : public engine::Component {
 public:
  // A switch button under `parent`: its image, button, pictures and this component.
  static SoundButton* Create(engine::GameObject* parent, const char* name = "SoundButton");

  void Toggle();
  void ToggleSprite();
  [[nodiscard]] bool on() const { return m_on; }

  void Start() override;

 private:
  SpriteSwapper* m_spriteSwapper = nullptr;
  bool m_on = true;
};
