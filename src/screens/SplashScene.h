#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

// The title screen's controller: touch to start, and the back key's quit prompt.
class SplashScene : public engine::Component {
 public:
  engine::Ref<engine::GameObject> loading;   // the overlay that carries the player to the map
  engine::Ref<engine::GameObject> exitMenu;  // the quit prompt

  void TouchStartClick();
  // The prompt's two answers.
  void QuitGame();
  void StayInGame();

  void Update() override;
};
