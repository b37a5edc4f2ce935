/*
 * Simulates and draws short-lived particles, and keeps finished effect objects for reuse. Play
 * resets the clocks, Step ages particles and decides how many to emit, and Draw works out each
 * one's place from its age. When the backend wants no drawing, Step keeps the timing without
 * creating particles, so an effect still ends. A finished effect can deactivate its object, which
 * is how EffectPool recognises an instance it may hand out again.
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace engine {
namespace {
constexpr float kRadians = 0.017453292519943295f;

// An empty or reversed range gives its `min` and draws nothing from the random stream.
float Pick(Random& random, FloatRange range) {
  return range.max > range.min ? random.Range(range.min, range.max) : range.min;
}
}  // namespace

void ParticleSystem::Play() {
  particles_.clear();
  playing_ = emitting_ = true;
  // The burst is only marked here; the next Step emits it.
  burstPending_ = burstCount > 0;
  emitClock_ = emitCarry_ = 0;
  sinceLastEmit_ = 0;
  emitted_ = false;
}

// Particles already in flight live out their time, and Step clears `playing_` once they are gone.
void ParticleSystem::Stop() {
  emitting_ = false;
  burstPending_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleSystem::Update() {
  Engine& engine = Engine::Get();
  Step(engine.deltaTime(), engine.backend().WantsDrawing());
}

void ParticleSystem::Emit(int count) {
  Random& random = Engine::Get().cosmeticRandom();
  // World-space particles remember where they were born, so moving the object later does not drag
  // them along. Local ones start at zero and go through the object's transform in Draw.
  Vec3 origin = worldSpace ? gameObject()->position() : Vec3();
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.origin = origin;
    // The floor keeps Draw's division of age by lifetime from dividing by zero.
    p.lifetime = std::max(1e-3f, Pick(random, lifetime));
    // A direction of 90 with a spread of 30 gives angles from 75 to 105 degrees.
    float angle = (direction + Pick(random, {-spread / 2, spread / 2})) * kRadians;
    float pace = Pick(random, speed);
    p.velocity = {std::cos(angle) * pace, std::sin(angle) * pace};
    p.startSize = Pick(random, startSize);
    p.endSize = Pick(random, endSize);
    p.rotation = Pick(random, startRotation);
    p.spin = Pick(random, rotationSpeed);
    if (!colors.empty()) p.color = colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(colors.size())))];
    particles_.push_back(p);
  }
}

void ParticleSystem::Step(float dt, bool withParticles) {
  if (!playing_) return;
  if (withParticles) {
    // Ageing comes before emission, so new particles are first drawn at age 0, and expired ones
    // are removed before Draw sees them.
    for (Particle& p : particles_) p.age += dt;
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
  } else {
    particles_.clear();
  }
  sinceLastEmit_ += dt;
  int count = 0;
  if (burstPending_) {
    burstPending_ = false;
    count += burstCount;
  }
  if (emitting_ && emissionRate > 0) {
    // A one-shot stream counts only the time left in its duration: with duration 1, clock 0.9 and
    // a step of 0.25, just 0.1 seconds emit.
    float active = looping ? dt : std::max(0.0f, std::min(dt, duration - emitClock_));
    emitClock_ += dt;
    emitCarry_ += emissionRate * active;
    int streamed = static_cast<int>(emitCarry_);
    // The fraction carries over so that slow rates still emit: at 10 per second and steps of 0.25,
    // the first step gives 2 and keeps 0.5, and the next gives 3.
    emitCarry_ -= static_cast<float>(streamed);
    count += streamed;
    if (!looping && emitClock_ >= duration) emitting_ = false;
  } else {
    emitting_ = false;
  }
  if (count > 0) {
    if (withParticles) Emit(count);
    sinceLastEmit_ = 0;
    emitted_ = true;
  }
  const float longest = std::max(1e-3f, std::max(lifetime.min, lifetime.max));
  // With no particles to count, the effect is taken as alive until the longest possible lifetime
  // has passed since the last emission.
  const bool alive = withParticles ? !particles_.empty() : emitted_ && sinceLastEmit_ < longest;
  if (!emitting_ && !alive) {
    playing_ = false;
    if (deactivateWhenDone) gameObject()->SetActive(false);
  }
}

float ParticleSystem::HeightOverWidth() {
  if (aspect > 0) return aspect;
  if (sprite.empty()) return 1;
  if (sprite != aspectOf_) {
    std::optional<float> own = SpriteAspect(sprite);
    // SpriteAspect gives width over height, so it is inverted here: a 200 by 100 picture gives
    // 0.5. An unreadable one counts as square.
    aspect_ = own && *own > 0 ? 1 / *own : 1;
    aspectOf_ = sprite;
  }
  return aspect_;
}

bool ParticleSystem::Draw(RenderContext& context) {
  if (particles_.empty()) return false;
  GameObject* object = gameObject();
  float scale = object->lossyScale().x;
  float ppu = context.PixelsPerUnit();
  float heightOverWidth = HeightOverWidth();
  // In the object's own space the pictures turn with it as their paths do.
  float turn = worldSpace ? 0 : object->worldRotationZ();
  drawn_.clear();
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    // Position is computed afresh from age, not accumulated over frames. With upward speed 4 and
    // gravity 2, a particle of age 1 is 3 above its origin.
    Vec3 at = p.origin + Vec3(p.velocity.x * p.age, p.velocity.y * p.age - 0.5f * gravity * p.age * p.age);
    if (!worldSpace) at = object->TransformPoint(at);
    float size = Lerp(p.startSize, p.endSize, t) * scale * ppu;
    if (size <= 0) continue;
    DrawCommand& command = drawn_.emplace_back();
    command.kind = sprite.empty() ? DrawCommand::Kind::RECT : DrawCommand::Kind::SPRITE;
    command.sprite = DrawName::Borrow(sprite);
    command.center = context.WorldToScreen(at);
    command.size = {size, size * heightOverWidth};
    command.rotation = turn + p.rotation + p.spin * p.age;
    command.color = p.color;
    if (fadeOut) command.color.a *= 1 - t;
  }
  context.AddBlock(sortingLayerName.Index(), sortingOrder, drawn_);
  return false;
}

void EffectPool::Register(const std::string& path, Factory factory) {
  Service<EffectPool>().factories_[path] = std::move(factory);
}

GameObject* EffectPool::Get(const std::string& path) { return Service<EffectPool>().Take(path); }

GameObject* EffectPool::Take(const std::string& path) {
  auto& pool = instances_[path];
  // Dead references must go before the loop below dereferences them, and an object awaiting
  // destruction must not be handed out again.
  pool.erase(std::remove_if(pool.begin(), pool.end(), [](const Ref<GameObject>& r) { return !r || r->pendingDestroy(); }),
             pool.end());
  for (const Ref<GameObject>& instance : pool) {
    if (instance->activeSelf()) continue;
    instance->SetActive(true);
    return instance.Get();
  }
  Engine& engine = Engine::Get();
  GameObject* made = nullptr;
  // A registered factory takes precedence over a template at the same path.
  if (auto factory = factories_.find(path); factory != factories_.end()) {
    made = factory->second(nullptr);
  } else if (engine.HasTemplate(path)) {
    made = engine.Instantiate(path);
  } else {
    // Each missing path is logged once, however often it is requested.
    if (std::find(missing_.begin(), missing_.end(), path) == missing_.end()) {
      missing_.push_back(path);
      LogError("no effect template at \"" + path + "\"");
    }
    return nullptr;
  }
  if (!made) return nullptr;
  auto slash = path.find_last_of('/');
  made->name = (slash == std::string::npos ? path : path.substr(slash + 1)) + "(Clone)";
  made->SetActive(true);
  pool.push_back(made);
  return made;
}

}  // namespace engine
