/*
 * Supplies the popup that reports on saved progress and the watcher canvas that opens it. The
 * builder is registered with the engine under a template name, and the canvas's opener asks for
 * that same name, so registration has to come before a notice is shown. The popup is parented to
 * the notice canvas and so takes its place in the drawing order.
 */
#include "app/ProgressNoticeView.h"

#include "engine/AnimatedButton.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "screens/PopupLayout.h"
#include "screens/PopupOpener.h"
#include "screens/ProgressNotice.h"

using namespace engine;

namespace {

// Over the title's quit prompt (800), under the loading overlays (900) and the fade (1000).
constexpr int kNoticeCanvasOrder = 850;

GameObject* BuildProgressNoticePopup(GameObject* parent) {
  auto* popup = CreatePopup<UIProgressNoticePopup>(parent, {620, 560});
  GameObject* panel = popup->panel.Get();
  PopupTitle(panel, "Your progress");
  popup->message = Ref<Text>(PopupLabel("Message", panel, "", 30, {0.08f, 0.3f}, {0.92f, 0.8f}));
  // The click handler outlives this function, so it holds a checked reference: a click after the
  // popup is gone, or while it is closing, makes no sound and closes nothing twice.
  const Ref<Popup> handle(popup);
  const auto close = [handle] {
    if (!handle || handle->closing()) return;
    ButtonClickSound();
    handle->Close();
  };
  // One way out, the OK button: the heading runs the panel's width, where a close button would sit.
  PopupButton("OK Button", panel, "OK", {0.5f, 0.15f}, {260, 100}, "green")->onClick.push_back(close);
  return popup->gameObject();
}

}  // namespace

void RegisterProgressNotice() {
  Engine::Get().RegisterTemplate(ProgressNotice::kTemplate, BuildProgressNoticePopup);
}

void AddProgressNotice() {
  // The soak finds this object by name and destroys it, which takes the opener and watcher with
  // it.
  GameObject* canvas = GameObject::Create(ProgressNotice::kObjectName);
  auto* layer = canvas->AddComponent<Canvas>();
  layer->sortingLayerName = "On Top UI";
  layer->sortingOrder = kNoticeCanvasOrder;
  auto* opener = canvas->AddComponent<PopupOpener>();
  opener->popupPrefab = ProgressNotice::kTemplate;
  opener->parent = Ref<GameObject>(canvas);
  canvas->AddComponent<ProgressNotice>()->opener = Ref<PopupOpener>(opener);
}
