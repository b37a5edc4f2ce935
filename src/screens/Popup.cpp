/*
 * Runs a dialog's life from its growth to its removal, and answers which popup is open or lies
 * under a point. Opening takes the panel's scale and the backdrop's alpha as their resting values
 * and animates towards them. Closing first makes the popup inert, then hands over to a routine
 * that animates it away and destroys the object. `closing_` is never cleared once set, and taps,
 * name searches and hit tests consult it, so a popup on its way out counts as gone.
 */
#include "screens/Popup.h"

#include <vector>

#include "engine/AnimatedButton.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/UIElement.h"

namespace {

constexpr float kGrowTime = 0.25f;
constexpr float kShrinkTime = 0.25f;
constexpr float kStartScale = 0.6f;
constexpr const char* kPopupTween = Popup::kScaleTween;

constexpr const char* kFadeTween = "PopupFade";

// Fades the backdrop between the fractions `from` and `to` of its full dimness `alpha`.
void FadeBackdrop(engine::GameObject* backdrop, float alpha, float from, float to, float time) {
  auto* image = backdrop ? backdrop->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  // The image may go before the tween ends, so the callback holds a Ref and checks it before each
  // write.
  const engine::Ref<engine::Image> handle(image);
  engine::Tweens::Stop(backdrop, kFadeTween);
  // With `alpha` 0.55, a fade from 0 to 1 starts at 0 and passes 0.275 at k = 0.5.
  image->color.a = alpha * from;
  engine::Tweens::ValueTo(backdrop, from, to, {.time = time, .ease = engine::Ease::LINEAR, .name = kFadeTween},
                          [handle, alpha](float k) {
                            if (handle) handle->color.a = alpha * k;
                          });
}

[[nodiscard]] float AlphaOf(const engine::GameObject* backdrop) {
  const auto* image = backdrop ? backdrop->GetComponent<engine::Image>() : nullptr;
  return image ? image->color.a : 0;
}

void FindNamed(engine::GameObject& object, const std::string& name, std::vector<engine::GameObject*>& out) {
  // An inactive object hides its whole subtree from the search.
  if (!object.activeInHierarchy()) return;
  if (object.name == name) out.push_back(&object);
  for (int k = 0; k < object.childCount(); ++k) FindNamed(*object.GetChild(k), name, out);
}

}  // namespace

void Popup::Open() {}

void Popup::PlayOpening() {
  engine::GameObject* grown = panel.Get();
  if (grown) {
    // The panel may already be scaled down to fit the window, so the tween returns to the scale
    // found here: a panel at 0.8 starts at 0.48 and settles at 0.8.
    const engine::Vec3 rest = grown->localScale;
    grown->localScale = {rest.x * kStartScale, rest.y * kStartScale, rest.z};
    engine::Tweens::ScaleTo(grown, rest, {.time = kGrowTime, .ease = engine::Ease::EASE_OUT_BACK, .name = kPopupTween});
  }
  // Must be read before the fade, which sets the alpha to 0 straight away.
  backdropAlpha_ = AlphaOf(backdrop.Get());
  FadeBackdrop(backdrop.Get(), backdropAlpha_, 0, 1, kGrowTime);
}

void Popup::Close() { RunPopupDestroy(); }

void Popup::RunPopupDestroy() {
  if (closing_) return;
  closing_ = true;
  SetButtonsInteractable(false);
  // A closing popup lets presses through to what it uncovers.
  std::vector<engine::UIElement*> elements;
  gameObject()->GetComponentsInChildren(elements, true);
  for (engine::UIElement* element : elements) element->raycastTarget = false;
  StartRoutine(DestroyAfterDelay());
}

engine::Routine Popup::DestroyAfterDelay() {
  if (engine::GameObject* shrunk = panel.Get()) {
    // A close during the opening has to end the growth first; the shrink then starts from whatever
    // scale the panel had reached.
    engine::Tweens::Stop(shrunk, kPopupTween);
    engine::TweenArgs away{.time = kShrinkTime, .ease = engine::Ease::EASE_IN_BACK, .name = kPopupTween};
    const engine::Vec3 rest = shrunk->localScale;
    engine::Tweens::ScaleTo(shrunk, {rest.x * 0.01f, rest.y * 0.01f, rest.z}, std::move(away));
  }
  // Still -1 when PlayOpening never ran. Otherwise the stored value stands, since an unfinished
  // fade in would leave a lower alpha on the image.
  if (backdropAlpha_ < 0) backdropAlpha_ = AlphaOf(backdrop.Get());
  FadeBackdrop(backdrop.Get(), backdropAlpha_, 1, 0, kShrinkTime);
  co_await engine::Seconds(kCloseDelay);
  engine::Destroy(gameObject());
}

bool Popup::Spend() {
  if (spent_ || closing_) return false;
  // Never reset, so turning the buttons back on does not allow a second acting tap.
  spent_ = true;
  SetButtonsInteractable(false);
  return true;
}

void Popup::SetButtonsInteractable(bool interactable) {
  std::vector<engine::AnimatedButton*> buttons;
  gameObject()->GetComponentsInChildren(buttons, true);
  for (engine::AnimatedButton* button : buttons) button->interactable = interactable;
}

// Pairs with the constructor's push. The list is per thread, so a popup must be destroyed on the
// thread that made it.
Popup::~Popup() { std::erase(live_, this); }

Popup* Popup::FindOpen(const std::string& name) {
  engine::Engine& engine = engine::Engine::Get();
  std::vector<engine::GameObject*> named;
  for (engine::Scene* scene : {&engine.activeScene(), &engine.survivors()})
    for (const auto& root : scene->roots()) FindNamed(*root, name, named);
  for (engine::GameObject* object : named)
    if (Popup* popup = object->GetComponent<Popup>(); popup && !popup->closing_ && !object->pendingDestroy())
      return popup;
  return nullptr;
}

bool Popup::CloseOpen(const std::string& name) {
  Popup* popup = FindOpen(name);
  if (popup) popup->Close();
  return popup != nullptr;
}

bool Popup::Covers(engine::Vec2 screen) {
  const engine::UIHit hit = engine::EventSystem::RaycastTop(screen);
  if (!hit.element) return false;
  const Popup* popup = Of(hit.element->gameObject());
  return popup && popup->modal && !popup->closing_;
}

Popup* Popup::Of(const engine::GameObject* object) {
  for (const engine::GameObject* at = object; at; at = at->parent())
    if (Popup* popup = at->GetComponent<Popup>()) return popup;
  return nullptr;
}
