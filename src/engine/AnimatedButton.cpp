#include "engine/AnimatedButton.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace engine {
namespace {
constexpr const char* kPressTween = "AnimatedButtonPress";
constexpr float kPressedScale = 0.9f;
constexpr float kLegTime = 0.05f;
}  // namespace

void AnimatedButton::InvokeOnClickAction() {
  // A handler may add handlers or close the popup this button sits on.
  std::vector<std::function<void()>> handlers = onClick;
  for (auto& handler : handlers)
    if (handler) handler();
}

void AnimatedButton::Press() {
  if (!interactable || !isActiveAndEnabled()) return;
  GameObject* object = gameObject();
  // A second press during the dip must not take the dipped scale as the one to return to.
  if (!Tweens::IsRunning(object, kPressTween)) restScale_ = object->localScale;
  Tweens::Stop(object, kPressTween);
  Vec3 rest = restScale_;
  Ref<GameObject> handle(object);
  TweenArgs dip;
  dip.time = kLegTime;
  dip.ease = Ease::EASE_OUT_QUAD;
  dip.name = kPressTween;
  dip.onComplete = [handle, rest] {
    if (!handle) return;
    TweenArgs back;
    back.time = kLegTime;
    back.ease = Ease::EASE_OUT_QUAD;
    back.name = kPressTween;
    Tweens::ScaleTo(handle.Get(), rest, std::move(back));
  };
  Tweens::ScaleTo(object, {rest.x * kPressedScale, rest.y * kPressedScale, rest.z}, std::move(dip));
  // A second press before the first one's click has fired is the same tap doubled by the finger:
  // it dips the button again but clicks no second time.
  if (pending_.done()) pending_ = StartRoutine(ClickAfterDelay());
}

void AnimatedButton::CancelClick() {
  if (!pending_.done()) StopRoutine(pending_);
  pending_ = {};
}

Routine AnimatedButton::ClickAfterDelay() {
  co_await Seconds(kClickDelay);
  // A button made inert meanwhile (its popup took another tap or is closing) drops the click.
  if (interactable) InvokeOnClickAction();
}

}  // namespace engine
