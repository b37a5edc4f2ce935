#include "screens/LoadingOverlay.h"

#include <algorithm>
#include <vector>

#include "ads/AdService.h"
#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "screens/SceneFlow.h"

namespace {
// The overlay under way; empty when none is.
engine::Ref<engine::Object>& RunningSlot() {
  static const char key = 0;
  return engine::Engine::Get().InstanceSlot(&key);
}
}  // namespace

bool LoadingOverlay::Running() { return static_cast<bool>(RunningSlot()); }

void LoadingOverlay::OnEnable() {
  engine::Engine& engine = engine::Engine::Get();
  engine.SetTimeScale(1);
  // Over the screen's popups, which were opened after the overlay was built.
  gameObject()->SetAsLastSibling();
  if (engine::Image* picture = image.Get()) picture->fillAmount = 0;
  shownAt_ = engine.unscaledTime();
  done_ = false;
  SetOpacity(fadeIn > 0 ? 0.0f : 1.0f);
  async = engine.LoadScreenAsync(Target());
  async->allowActivation = false;
  RunningSlot() = engine::Ref<engine::Object>(this);
  StartRoutine(Run());
}

engine::Routine LoadingOverlay::Run() {
  // Waits in seconds are on the scaled clock; the overlay counts real ones, so each wait is
  // re-aimed at the real end for whatever scale holds now. Landing on the end exactly (not a
  // frame late) keeps the headless game's timing the one a player sees.
  const double end = shownAt_ + std::max(delayStart, 0.0f) + std::max(duration, 0.0f) + std::max(delay, 0.0f);
  while (engine::Engine::Get().unscaledTime() + 1e-9 < end) {
    const double left = end - engine::Engine::Get().unscaledTime();
    const float scale = engine::Engine::Get().timeScale();
    if (scale > 0) {
      co_await engine::Seconds(left * scale);
    } else {
      co_await engine::NextFrame();
    }
  }
  if (engine::Image* picture = image.Get()) picture->fillAmount = 1;
  done_ = true;
  async->allowActivation = true;
  Activated();
}

void LoadingOverlay::SetOpacity(float opacity) {
  std::vector<engine::Image*> images;
  gameObject()->GetComponentsInChildren(images, true);
  for (engine::Image* picture : images) picture->color.a = opacity;
  std::vector<engine::Text*> texts;
  gameObject()->GetComponentsInChildren(texts, true);
  for (engine::Text* text : texts) {
    text->color.a = opacity;
    if (text->shadowColor) text->shadowColor->a = opacity;
    if (text->outlineColor) text->outlineColor->a = opacity;
  }
}

void LoadingOverlay::Update() {
  if (done_) return;
  const double shownFor = engine::Engine::Get().unscaledTime() - shownAt_;
  if (fadeIn > 0) SetOpacity(std::min(static_cast<float>(shownFor / fadeIn), 1.0f));
  const double fill = shownFor - delayStart;
  if (engine::Image* picture = image.Get())
    picture->fillAmount = duration > 0 ? std::clamp(static_cast<float>(fill / duration), 0.0f, 1.0f) : 1.0f;
}

void LoadingOverlay::OnDisable() {
  // Hidden before letting its screen in: the held load must not wait on for good.
  if (async && !done_ && engine::Engine::Exists()) engine::Engine::Get().CancelScreenLoad(async);
  async.reset();
  if (engine::Engine::Exists() && RunningSlot().Get() == this) RunningSlot() = {};
}

void LoadingOverlay::RateClick() {
  if (Configure::instance && !Configure::instance->storeUrl.empty())
    engine::Engine::Get().OpenURL(Configure::instance->storeUrl);
}

std::string Loading1::Target() const { return kMapScreen; }

void Loading1::Activated() {
  if (AdService::Instance) AdService::Instance->ShowInterstitial();
}
