#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Component.h"

namespace engine {

// A sound known to the audio backend. Clips are cached per engine: by path when loaded, by name
// when made from samples (the first samples given a name are the ones kept).
struct AudioClip {
  int id = -1;
  std::string name;

  [[nodiscard]] bool valid() const { return id >= 0; }
  // A path relative to the asset folder, or an absolute one.
  [[nodiscard]] static AudioClip Load(const std::string& path);
  [[nodiscard]] static AudioClip FromSamples(const std::string& name, const std::vector<std::int16_t>& samples,
                                             int sampleRate);
};

// A voice on an object. A looping clip plays until stopped, at the source's volume; one-shots
// overlap each other and whatever else plays, and cannot be stopped.
class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  bool playOnAwake = false;  // plays when the source starts and whenever it is enabled again
  ShotKind shotKind = ShotKind::EFFECT;

  // The loop restarts; a clip that does not loop plays once, as a one-shot.
  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& shot, float volumeScale = 1);
  void SetVolume(float volume);
  [[nodiscard]] float volume() const { return volume_; }
  // Only loops are tracked.
  [[nodiscard]] bool isPlaying() const { return voice_ >= 0; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float volume_ = 1;
  int voice_ = -1;
  bool hasStarted_ = false;
};

// The volume of the one-shots the game plays; looping sources (music) ignore it.
class AudioListener {
 public:
  static void SetVolume(float volume);
  [[nodiscard]] static float volume();
};

}  // namespace engine
