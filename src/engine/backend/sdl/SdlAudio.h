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

  // Decoding a whole file (an Ogg loop most of all) takes long enough to hold up a frame, so a
  // loaded clip is decoded when it is first played, or here, one clip a call: the frame loop calls
  // this once a picture is up. Loops asked for before their clip was decoded start here.
  void DecodeAhead();
  [[nodiscard]] bool HasUndecoded() const { return !undecoded_.empty(); }

  [[nodiscard]] bool mixing() const { return open_; }
  [[nodiscard]] int PlayingChannels() const;

 private:
  struct Undecoded {
    std::string path;
    std::string bytes;
  };
  struct Voice {
    int channel = -1;      // -1 once stopped, or while waiting
    ClipId waitingFor = -1;  // the clip to start once it is decoded
    float volume = 0;
  };
  bool Open(const char* forcedDriver);
  ClipId Add(Mix_Chunk* chunk);
  [[nodiscard]] Mix_Chunk* ChunkOf(ClipId clip);
  void Decode(ClipId clip);
  int StartOnFreeChannel(Mix_Chunk* chunk, float volume);

  bool subsystem_ = false;
  bool open_ = false;
  std::vector<Mix_Chunk*> chunks_;  // null for a clip kept only by name (silent run) or not yet decoded
  std::unordered_map<ClipId, Undecoded> undecoded_;
  std::unordered_map<std::string, ClipId> byPath_;
  std::vector<Voice> voices_;
  float listener_ = 1;
};

}  // namespace engine
