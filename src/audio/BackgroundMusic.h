#pragma once

#include <string>

#include "content/SingleInstance.h"
#include "engine/Component.h"

namespace engine {
class AudioSource;
}

// The looping music of the current screen. Its volume comes from the music switch alone: the
// sound switch's listener volume does not reach looping sources.
class BackgroundMusic : public engine::Component {
 public:
  static constexpr SingleInstance<BackgroundMusic> Instance{};
  static constexpr float MAX_VOLUME = 0.5f;
  static constexpr double kFadeSeconds = 1.0;

  // An object named "BackgroundMusic" (the music switch looks for it) that loops `clipPath`.
  static BackgroundMusic* Create(const std::string& clipPath);

  // Fades from silence to MAX_VOLUME, or back, over a second of unscaled time, so a paused game
  // still fades. Nothing happens while the music switch is off.
  void FadeIn();
  void FadeOut();
  [[nodiscard]] engine::AudioSource* source() const { return m_audioSource; }

  void Awake() override;
  void Update() override;

 private:
  void Fade(float from, float to);

  engine::AudioSource* m_audioSource = nullptr;
  bool fading_ = false;
  float fadeFrom_ = 0;
  float fadeTo_ = 0;
  float progress_ = 0;
  double lastUnscaled_ = 0;
};
