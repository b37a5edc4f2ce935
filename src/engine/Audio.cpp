/*
 * Plays loops and one-shots through the engine's audio backend. Clips resolve to backend ids
 * through per-engine caches, and a source keeps a voice only for its loop, so stopping and later
 * volume changes reach loops alone.
 */
#include "engine/Audio.h"

#include <unordered_map>

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Services.h"

namespace engine {
namespace {
// The per-engine side of audio: backend clip ids are only good for the backend that made them.
class AudioState : public Component {
 public:
  // Loaded and made clips have separate tables, so a made clip's name cannot clash with a file's
  // path.
  std::unordered_map<std::string, int> loaded;
  std::unordered_map<std::string, int> made;
  float listenerVolume = 1;
};

AudioBackend& Output() { return Engine::Get().backend().audio(); }
}  // namespace

AudioClip AudioClip::Load(const std::string& path) {
  auto& cache = Service<AudioState>().loaded;
  auto it = cache.find(path);
  // A failed load is cached as -1 too, so the file is not tried again by this engine.
  if (it == cache.end()) it = cache.emplace(path, Output().LoadClip(path)).first;
  return {it->second, path};
}

AudioClip AudioClip::FromSamples(const std::string& name, const std::vector<std::int16_t>& samples, int sampleRate) {
  auto& cache = Service<AudioState>().made;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, Output().CreateClip(name, samples, sampleRate)).first;
  return {it->second, name};
}

void AudioSource::Play() {
  // An invalid clip returns before Stop, leaving a running loop alone.
  if (!clip.valid()) return;
  if (!loop) {
    PlayOneShot(clip);
    return;
  }
  // Only one voice is remembered, so the old loop must end before its number is overwritten.
  Stop();
  voice_ = Output().StartLoop(clip.id, volume_);
}

void AudioSource::Stop() {
  if (voice_ < 0) return;
  Output().StopLoop(voice_);
  voice_ = -1;
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
  if (shot.valid()) Output().PlayOneShot(shot.id, volume_ * volumeScale, shotKind);
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  if (voice_ >= 0) Output().SetLoopVolume(voice_, volume_);
}

void AudioSource::Start() {
  hasStarted_ = true;
  if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
  // The first enable comes inside AddComponent, before the fields are set; Start covers it.
  if (hasStarted_ && playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioListener::SetVolume(float volume) {
  float clamped = Clamp01(volume);
  // Kept here because the backend interface has no way to read the volume back.
  Service<AudioState>().listenerVolume = clamped;
  Output().SetListenerVolume(clamped);
}

float AudioListener::volume() { return Service<AudioState>().listenerVolume; }

}  // namespace engine
