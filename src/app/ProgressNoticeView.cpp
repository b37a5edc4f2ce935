#include "app/ProgressNoticeView.h"

#include "engine/AnimatedButton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "screens/PopupLayout.h"
#include "screens/PopupOpener.h"
#include "screens/ProgressNotice.h"

using namespace engine;

namespace {

GameObject* BuildProgressNoticePopup(GameObject* parent) {
  auto* popup = CreatePopup<UIProgressNoticePopup>(parent, {620, 560});
  GameObject* panel = popup->panel.Get();
  PopupTitle(panel, "Your progress");
  popup->message = Ref<Text>(PopupLabel("Message", panel, "", 30, {0.08f, 0.3f}, {0.92f, 0.8f}));
  const Ref<Popup> handle(popup);
  const auto close = [handle] {
    if (!handle || handle->closing()) return;
    ButtonClickSound();
    handle->Close();
  };
  PopupButton("OK Button", panel, "OK", {0.5f, 0.15f}, {260, 100}, "green")->onClick.push_back(close);
  PopupCloseButton(panel, *popup);
  return popup->gameObject();
}

}  // namespace

void RegisterProgressNotice() {
  Engine::Get().RegisterTemplate(ProgressNotice::kTemplate, BuildProgressNoticePopup);
}

void AddProgressNotice(GameObject* canvas) {
  if (!canvas) return;
  auto* opener = GameObject::Create("Progress Notice Opener", canvas)->AddComponent<PopupOpener>();
  opener->popupPrefab = ProgressNotice::kTemplate;
  opener->parent = Ref<GameObject>(canvas);
  opener->gameObject()->AddComponent<ProgressNotice>()->opener = Ref<PopupOpener>(opener);
}
