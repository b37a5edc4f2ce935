#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

// The play screen's header: moves left, score and the star progress bar.
class UITop : public engine::Component {
 public:
  engine::GameObject* movesText = nullptr;  // the moves label; pre-win stars start from it

  void DecreaseMoves(bool effect = false);
  void UpdateProgressBar(std::int64_t score);
  void UpdateScoreAmount(std::int64_t score);
};
