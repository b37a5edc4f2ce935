#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Render.h"

namespace engine {

class GameObject;

struct FloatRange {
  float min = 0, max = 0;
};

// Sprite particles thrown from the object: a burst when played, and a steady stream while
// `emissionRate` is above zero. Each particle picks its lifetime, speed, direction, sizes,
// colour and spin once, from the cosmetic random source, and then moves as a function of its
// age alone, so the same time steps and seed give the same picture. Where nothing is drawn (the
// headless game) no particle is made: the system only keeps time, and finishes no earlier than
// its longest-lived particle could have.
class ParticleSystem : public Component, public Drawable {
 public:
  std::string sprite;  // asset path; empty draws squares of the particle's colour
  int burstCount = 12;
  float emissionRate = 0;  // particles per second
  float duration = 1;      // seconds of the stream, unless looping
  bool looping = false;
  FloatRange lifetime{0.4f, 0.8f};
  FloatRange speed{1, 3};  // world units per second
  float direction = 90;    // degrees, counter-clockwise from +x
  float spread = 360;      // degrees of the cone around `direction`
  float gravity = 0;       // world units per second squared, downwards
  FloatRange startSize{0.3f, 0.5f};
  FloatRange endSize{0, 0};
  // Height over width of each particle; 0 keeps the sprite's own shape (a stripe's beam is tall).
  float aspect = 0;
  std::vector<Color> colors;  // one per particle, at random; white when empty
  bool fadeOut = true;
  FloatRange startRotation{0, 0};  // degrees
  FloatRange rotationSpeed{0, 0};  // degrees per second
  SortingLayer sortingLayerName = "Effect";
  int sortingOrder = 0;
  // Particles stay where they were thrown when the object moves; otherwise they follow it.
  bool worldSpace = true;
  bool playOnEnable = true;
  // Once every particle is gone, the object hides itself, which frees it for the effect pool.
  bool deactivateWhenDone = false;

  // Starts over; the burst leaves at the next step, from wherever the object stands by then.
  void Play();
  // No more particles; those in flight live out their time.
  void Stop();
  void Clear();
  // Emitting, about to, or particles still alive.
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }

  // One step of `dt` seconds with the particles themselves; Update steps with the frame's scaled
  // time, and without particles when the backend draws nothing.
  void Simulate(float dt) { Step(dt, true); }

  void OnEnable() override;
  void Update() override;
  bool Draw(RenderContext& context) override;

 private:
  struct Particle {
    Vec3 origin;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1, endSize = 1;
    float rotation = 0, spin = 0;
    Color color;
  };
  void Step(float dt, bool withParticles);
  void Emit(int count);
  [[nodiscard]] float HeightOverWidth();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool burstPending_ = false;
  float emitClock_ = 0;
  float emitCarry_ = 0;
  float sinceLastEmit_ = 0;
  bool emitted_ = false;
  std::vector<DrawCommand> drawn_;  // kept, so drawing a frame allocates nothing
  std::string aspectOf_;            // the sprite `aspect_` was read for
  float aspect_ = 1;
};

// Instances of effect templates, reused once they have hidden themselves. Templates come from
// Register, or else from the engine's templates of the same path. Instances live in the active
// screen and go with it.
class EffectPool : public Component {
 public:
  using Factory = std::function<GameObject*(GameObject* parent)>;

  static void Register(const std::string& path, Factory factory);
  // An active instance of the effect at `path`: a hidden one again, or a new one. nullptr (logged
  // once per path) when there is no such template.
  static GameObject* Get(const std::string& path);

 private:
  GameObject* Take(const std::string& path);

  std::unordered_map<std::string, Factory> factories_;
  std::unordered_map<std::string, std::vector<Ref<GameObject>>> instances_;
  std::vector<std::string> missing_;
};

}  // namespace engine
