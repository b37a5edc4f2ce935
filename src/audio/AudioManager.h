#pragma once

#include <string>

#include "engine/Component.h"

// The game's sound effects and music. Every call is silent; the board asks for each sound at
// the moment it belongs to.
class AudioManager : public engine::Component {
 public:
  static AudioManager* instance;

  void PlaySingleSound(const std::string& clip);

  // Swap
  void SwapAudio();
  void SwapBackAudio();
  // Destruction and explosions
  void CookieCrushAudio();
  void GingerbreadExplodeAudio();
  void RockCandyExplodeAudio();
  void MarshmallowExplodeAudio();
  void ChocolateExplodeAudio();
  void CollectibleExplodeAudio();
  void RainbowExplodeAudio();
  void ColRowBreakerExplodeAudio();
  void BombExplodeAudio();
  // Creation of a special
  void BombBreakerAudio();
  void ColRowBreakerAudio();
  void RainbowAudio();
  // Gravity
  void DropAudio();

  void Awake() override;
  void OnDestroy() override;
};
