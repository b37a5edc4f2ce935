#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Backend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: one-shots share the free channels, interface sounds have a few kept
// for them, each looping voice holds a channel of its own. Without a sound device it falls back to SDL's dummy driver (reported once), and
// without even that it runs silent; either way the game goes on.
class SdlAudio : public AudioBackend {
 public:
  enum class Output { DEVICE, SILENT };
  static constexpr int kLoopChannels = 8;
  static constexpr int kInterfaceChannels = 4;  // after the loop channels
  static constexpr int kChannels = 32;
  static constexpr int kLoopFadeMs = 40;  // a loop cut mid-wave clicks, so a stop fades out

  explicit SdlAudio(Output output = Output::DEVICE);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  ClipId LoadClip(const std::string& path) override;
  ClipId CreateClip(const std::string& name, const std::vector<std::int16_t>& samples, int sampleRate) override;
  void PlayOneShot(ClipId clip, float volume, ShotKind kind) override;
  int StartLoop(ClipId clip, float volume) override;
  void SetLoopVolume(int voice, float volume) override;
  void StopLoop(int voice) override;
  void SetListenerVolume(float volume) override;

  [[nodiscard]] bool mixing() const { return open_; }
  [[nodiscard]] int PlayingChannels() const;

 private:
  bool Open(const char* forcedDriver);
  ClipId Add(Mix_Chunk* chunk);
  [[nodiscard]] Mix_Chunk* ChunkOf(ClipId clip) const;

  bool subsystem_ = false;
  bool open_ = false;
  std::vector<Mix_Chunk*> chunks_;  // null for a clip kept only by name (silent run)
  std::unordered_map<std::string, ClipId> byPath_;
  std::vector<int> loopChannels_;  // channel per voice, -1 once stopped
  float listener_ = 1;
};

}  // namespace engine
