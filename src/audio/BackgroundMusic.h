#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SingleInstance.h"

namespace engine {
class AudioSource;
}

// The looping music of the current screen. Its volume comes from the music switch alone: the
// sound switch's listener volume does not reach looping sources. From one screen to the next the
// music cross-fades: the last screen's tune outlives its screen while it fades away under the
// new one, and a screen that brings the tune already playing lets it play on.
class BackgroundMusic : public engine::Component {
 public:
  static constexpr SingleInstance<BackgroundMusic> Instance{};
  static constexpr float MAX_VOLUME = 0.5f;
  static constexpr double kFadeSeconds = 1.0;
  static constexpr double kCrossFadeSeconds = 0.8;

  // An object named "BackgroundMusic" (the music switch looks for it) that loops `clipPath` for
  // the screen being built.
  static BackgroundMusic* Create(const std::string& clipPath);

  // Fades from silence to MAX_VOLUME, or back, over a second of unscaled time, so a paused game
  // still fades. Nothing happens while the music switch is off.
  void FadeIn();
  void FadeOut();
  [[nodiscard]] engine::AudioSource* source() const { return m_audioSource; }
  // Its screen has gone: it gives its place up and fades out, then goes.
  void FadeAway();
  [[nodiscard]] bool fadingAway() const { return fadingAway_; }

  void Awake() override;
  void Update() override;

 private:
  void Fade(float from, float to, double seconds = kFadeSeconds);
  // A step every frame: a routine waiting for the next frame keeps the window's loop at its pace,
  // so the fade is smooth even on a screen where nothing else moves.
  engine::Routine FadeSteps();
  void StepFade();
  engine::RoutineHandle fadeRun_;

  std::string clip_;
  std::string screen_;  // the screen it plays for
  bool fadingAway_ = false;
  double fadeSeconds_ = kFadeSeconds;

  engine::AudioSource* m_audioSource = nullptr;
  bool fading_ = false;
  float fadeFrom_ = 0;
  float fadeTo_ = 0;
  float progress_ = 0;
  double lastUnscaled_ = 0;
};
