#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

// The lives display (the object named "LifeBar"): the count of lives and the time to the next
// one, or the full count. While it is shown it keeps the countdown up to date every frame; the
// rules themselves are in Lives. Its labels are wired where the screen is assembled.
class Life : public engine::Component {
 public:
  float oneLifeRecoveryTime = 0;
  bool runTimer = false;  // a countdown is running
  engine::Ref<engine::Text> lifeText;
  engine::Ref<engine::Text> timerText;

  void AddLife(int count);
  // One attempt costs one life, whatever `count` is.
  void ReduceLife(int count);
  // Catches up with the time that passed; true while lives are still missing.
  bool CheckRecoveryTime();
  void CalculateTimer(float duration);

  // "mm:ss" (or "hh:mm:ss" with a recovery time of an hour or more) while a life is on its way,
  // "5/5" when the lives are full.
  [[nodiscard]] static std::string TimerText(int life, int maxLife, float timer, bool withHours);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowLives();
};
