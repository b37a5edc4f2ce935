#include "audio/BackgroundMusic.h"

#include "content/Configure.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"

namespace {
[[nodiscard]] bool MusicOn() { return engine::Engine::Get().prefs().GetInt(Configure::music_on, 1) == 1; }
}  // namespace

BackgroundMusic* BackgroundMusic::Create(const std::string& clipPath) {
  const std::string& screen = engine::Engine::Get().activeScreenName();
  BackgroundMusic* playing = Instance.Get();
  if (playing && playing->clip_ == clipPath) {
    playing->screen_ = screen;
    return playing;
  }
  if (playing) playing->FadeAway();
  engine::GameObject* object = engine::GameObject::Create("BackgroundMusic");
  // It outlives its screen, to fade out under the next one's.
  engine::DontDestroyOnLoad(object);
  auto* source = object->AddComponent<engine::AudioSource>();
  source->clip = engine::AudioClip::Load(clipPath);
  source->loop = true;
  source->playOnAwake = true;
  auto* music = object->AddComponent<BackgroundMusic>();
  music->clip_ = clipPath;
  music->screen_ = screen;
  // Coming in under the last screen's tune; the first tune of all starts at its full volume.
  if (playing) music->Fade(0, MAX_VOLUME, kCrossFadeSeconds);
  return music;
}

void BackgroundMusic::FadeAway() {
  if (fadingAway_) return;
  fadingAway_ = true;
  Instance.Release(this);
  gameObject()->name = "BackgroundMusic (fading away)";
  Fade(m_audioSource->volume(), 0, kCrossFadeSeconds);
  if (!fading_) engine::Destroy(gameObject());
}

void BackgroundMusic::Awake() {
  // Each screen brings its own music, after the last screen's has gone with it.
  Instance.Claim(this, InstanceScope::SCREEN);
  m_audioSource = gameObject()->GetComponent<engine::AudioSource>();
  if (!m_audioSource) m_audioSource = gameObject()->AddComponent<engine::AudioSource>();
  m_audioSource->SetVolume(MusicOn() ? MAX_VOLUME : 0);
}

void BackgroundMusic::FadeIn() { Fade(0, MAX_VOLUME); }
void BackgroundMusic::FadeOut() { Fade(MAX_VOLUME, 0); }

void BackgroundMusic::Fade(float from, float to, double seconds) {
  if (!MusicOn()) return;
  fading_ = true;
  fadeSeconds_ = seconds;
  fadeFrom_ = from;
  fadeTo_ = to;
  progress_ = 0;
  lastUnscaled_ = engine::Engine::Get().unscaledTime();
  m_audioSource->SetVolume(from);
  StopRoutine(fadeRun_);
  fadeRun_ = StartRoutine(FadeSteps());
}

engine::Routine BackgroundMusic::FadeSteps() {
  while (fading_) {
    co_await engine::NextFrame();
    StepFade();
  }
}

void BackgroundMusic::Update() {
  // A screen without music of its own has come: this one's tune goes.
  if (!fadingAway_ && engine::Engine::Get().activeScreenName() != screen_) FadeAway();
}

void BackgroundMusic::StepFade() {
  if (!fading_) return;
  // The switch turned off mid-fade: it has already silenced the music, and must win.
  if (!MusicOn()) {
    fading_ = false;
    m_audioSource->SetVolume(0);
    if (fadingAway_) engine::Destroy(gameObject());
    return;
  }
  const double now = engine::Engine::Get().unscaledTime();
  progress_ += static_cast<float>(MAX_VOLUME * (now - lastUnscaled_) / fadeSeconds_);
  lastUnscaled_ = now;
  // Progress runs up to MAX_VOLUME, so it is divided by it to reach the end volume exactly.
  const float t = progress_ >= MAX_VOLUME ? 1.0f : progress_ / MAX_VOLUME;
  m_audioSource->SetVolume(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
  if (t >= 1) {
    fading_ = false;
    if (fadingAway_) engine::Destroy(gameObject());
  }
}
