#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

// The target panel: per slot an icon, the number still needed and the tick shown once done.
// The objects are built and wired where the play screen is assembled; each icon sits under a
// parent object of its own, hidden for a slot the level does not use.
class UITarget : public engine::Component {
 public:
  engine::GameObject* target1 = nullptr;
  engine::GameObject* target1Amount = nullptr;
  engine::GameObject* target1Tick = nullptr;
  engine::GameObject* target2 = nullptr;
  engine::GameObject* target2Amount = nullptr;
  engine::GameObject* target2Tick = nullptr;
  engine::GameObject* target3 = nullptr;
  engine::GameObject* target3Amount = nullptr;
  engine::GameObject* target3Tick = nullptr;
  engine::GameObject* target4 = nullptr;
  engine::GameObject* target4Amount = nullptr;
  engine::GameObject* target4Tick = nullptr;

  void Start() override;
  // One flying copy has landed on slot `target` (1..4).
  void UpdateTargetAmount(int target);
  engine::Routine wait(int target);

 private:
  struct Slot {
    engine::GameObject* icon;
    engine::GameObject* amount;
    engine::GameObject* tick;
  };
  [[nodiscard]] Slot SlotOf(int target) const;
};
