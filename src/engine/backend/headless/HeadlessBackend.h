#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Backend.h"

namespace engine {

// Sounds asked for, in order, with the game time at which they were asked.
struct PlayedSound {
  std::string clip;
  double time = 0;
  ShotKind kind = ShotKind::EFFECT;
};

class HeadlessAudio : public AudioBackend {
 public:
  ClipId LoadClip(const std::string& path) override;
  ClipId CreateClip(const std::string& name, const std::vector<std::int16_t>& samples, int sampleRate) override;
  void PlayOneShot(ClipId clip, float volume, ShotKind kind) override;
  int StartLoop(ClipId clip, float volume) override;
  void SetLoopVolume(int voice, float volume) override;
  void StopLoop(int voice) override;
  void SetListenerVolume(float volume) override { listenerVolume = volume; }

  std::vector<PlayedSound> played;
  std::vector<std::string> loops;  // clip name per voice, empty once stopped
  std::vector<float> loopVolumes;
  float listenerVolume = 1;

 private:
  std::vector<std::string> clips_;
};

// No window and no SDL: the caller picks the time step and scripts the pointer.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(Vec2 screenSize = {540, 960}) : screenSize_(screenSize) {}

  void PollEvents(std::vector<InputEvent>& out) override;
  [[nodiscard]] Vec2 ScreenSize() const override { return screenSize_; }
  // A replay follows the window it was recorded in through its resizes.
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  [[nodiscard]] bool WantsDrawing() const override { return captureDrawing; }
  void Present(const DrawList& list) override;
  AudioBackend& audio() override { return audio_; }
  void OpenURL(const std::string& url) override { openedUrls.push_back(url); }

  // Delivered at the start of the next frame, in order.
  void Push(InputEvent event) { queued_.push_back(event); }
  void PointerDown(Vec2 screen) { Push({InputEvent::Type::POINTER_DOWN, screen}); }
  void PointerMove(Vec2 screen) { Push({InputEvent::Type::POINTER_MOVE, screen}); }
  void PointerUp(Vec2 screen) { Push({InputEvent::Type::POINTER_UP, screen}); }
  void Back() { Push({InputEvent::Type::BACK, {}}); }

  [[nodiscard]] HeadlessAudio& recordedAudio() { return audio_; }

  bool captureDrawing = false;  // keep the last draw list, for tests of what would show
  std::vector<std::string> lastFrameSprites;
  std::unordered_map<std::string, Vec2> largestDrawn;  // each sprite's widest and tallest drawing, in pixels
  std::size_t lastFrameCommands = 0;
  std::size_t presents = 0;  // frames actually drawn
  std::vector<std::string> openedUrls;

 private:
  Vec2 screenSize_;
  std::vector<InputEvent> queued_;
  HeadlessAudio audio_;
};

}  // namespace engine
