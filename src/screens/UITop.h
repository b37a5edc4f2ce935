#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

// The play screen's header: moves left, score and the star progress bar.
class UITop : public engine::Component {
 public:
  engine::GameObject* movesText = nullptr;  // the moves label; pre-win stars start from it

  void DecreaseMoves(bool effect = false);
  void UpdateProgressBar(int score);
  void UpdateScoreAmount(int score);
};
