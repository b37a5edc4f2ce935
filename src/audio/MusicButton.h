#pragma once

#include "engine/Component.h"

class SpriteSwapper;
namespace engine {
class GameObject;
}

// The music switch: music on or off, kept in the preference "music_on". Switching applies at
// once to the object named "BackgroundMusic", and never touches the effects' volume.
class MusicButton : public engine::Component {
 public:
  // A switch button under `parent`: its image, button, pictures and this component.
  static MusicButton* Create(engine::GameObject* parent, const char* name = "MusicButton");

  void Toggle();
  void ToggleSprite();
  [[nodiscard]] bool on() const { return m_on; }

  void Start() override;

 private:
  SpriteSwapper* m_spriteSwapper = nullptr;
  bool m_on = true;
};
