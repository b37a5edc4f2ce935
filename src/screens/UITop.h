#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Image;
}

// The play screen's header: level number, score, moves left and the three-star progress bar.
// It keeps no rules: the board tells it the new score and moves, and it animates towards them.
// The label and image objects are built and wired where the play screen is assembled.
class UITop : public engine::Component {
 public:
  engine::GameObject* levelText = nullptr;
  engine::GameObject* scoreText = nullptr;
  engine::GameObject* movesText = nullptr;  // also where move effects and pre-win stars start
  engine::GameObject* progess = nullptr;    // an image filled from the left
  engine::GameObject* progressStar1 = nullptr;
  engine::GameObject* progressStar2 = nullptr;
  engine::GameObject* progressStar3 = nullptr;
  float progress = 0;
  float progress1 = 0.33f;
  float progress2 = 0.66f;
  float progress3 = 1.0f;
  int star1 = 0;
  int star2 = 0;
  int star3 = 0;
  bool greeting1 = false;
  bool greeting2 = false;
  bool greeting3 = false;
  float duration = 0.5f;
  std::int64_t start = 0;
  int moves = 0;

  void Start() override;
  void DecreaseMoves(bool effect = false);
  void Set5Moves();
  void UpdateProgressBar(std::int64_t score);
  void UpdateScoreAmount(std::int64_t score);
  engine::Routine StartUpdateScore(std::int64_t target);
  engine::Routine StartUpdateProgress(float target);
  engine::Routine Star2Gold(engine::GameObject* image);

 private:
  void ShowMoves();
  // The newest count-up and bar animation; an older one stops where a newer one takes over, so
  // the label and bar always end on the latest total.
  unsigned scoreRun_ = 0;
  unsigned progressRun_ = 0;
  // The newest runs' count from, count to and bar.
  std::int64_t scoreFrom_ = 0;
  std::int64_t scoreTarget_ = 0;
  engine::Image* progressBar_ = nullptr;
};
