#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

struct DrawList;

using ClipId = int;

// Interface sounds have mixer channels kept for them, so a burst of board effects never cuts a
// button's click or a popup's chime.
enum class ShotKind { EFFECT, INTERFACE };

// A picture to prepare and the size, in pixels, it is going to be shown at.
struct SpriteSize {
  std::string path;
  float width = 0;
  float height = 0;
};

// Sound output. Clips are registered once and played by id; sources are looping voices.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // From a file (WAV or OGG); -1 when it cannot be read (reported once by the backend).
  virtual ClipId LoadClip(const std::string& path) = 0;
  // From 16-bit mono samples made by the game.
  virtual ClipId CreateClip(const std::string& name, const std::vector<std::int16_t>& samples, int sampleRate) = 0;
  virtual void PlayOneShot(ClipId clip, float volume, ShotKind kind) = 0;
  virtual int StartLoop(ClipId clip, float volume) = 0;  // returns a voice
  virtual void SetLoopVolume(int voice, float volume) = 0;
  virtual void StopLoop(int voice) = 0;
  // Scales the one-shots that start from now on; loops keep their own volume, because music has
  // a switch of its own and must not go quiet with the sound switch.
  virtual void SetListenerVolume(float volume) = 0;
};

// What a platform gives the engine: events in, pictures and sound out.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual void PollEvents(std::vector<InputEvent>& out) = 0;
  [[nodiscard]] virtual Vec2 ScreenSize() const = 0;
  [[nodiscard]] virtual bool WantsDrawing() const = 0;
  virtual void Present(const DrawList& list) = 0;
  // The shown picture was lost or went stale (a resize, an expose, sharper pictures arrived), so
  // the next frame is drawn even if nothing in the game changed.
  [[nodiscard]] virtual bool NeedsRepaint() const { return false; }
  virtual AudioBackend& audio() = 0;
  virtual void OpenURL(const std::string& url) = 0;
  // Prepares these pictures at about this size now, so that a screen does not stutter on first
  // showing them. Backends that draw nothing ignore it.
  virtual void PreloadSprites(const std::vector<std::string>& paths, int pixelSize) {}
  virtual void PreloadSprites(const std::vector<SpriteSize>& sprites) {}
  // The same, but once the first frame is drawn and on worker threads, so the start does not wait
  // for pictures the first screen does not show.
  virtual void PrepareSprites(const std::vector<SpriteSize>& sprites) {}
};

}  // namespace engine
