/*
 * Builds popup templates out of engine objects and keeps their panels fitted to the window.
 * BuildPopupFrame comes first: it stretches the root, adds the backdrop and the panel, stores both
 * in the popup for its animations, and attaches the component that does the fitting. The remaining
 * helpers hang titles, labels, pictures and buttons on the returned panel, mostly by fractions of
 * their parent, so they follow its size and scale. The fitting and the popup's own animation both
 * write the panel's scale, and take turns by way of the tween's name.
 */
#include "screens/PopupLayout.h"

#include <algorithm>
#include <utility>

#include "audio/AudioManager.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "screens/BottomRoom.h"

using namespace engine;

namespace {

constexpr const char* kDim = "#2b1408";
constexpr float kDimAlpha = 0.55f;
constexpr float kRoom = 0.94f;  // of the window a panel may fill

constexpr float kTitleGap = 12;  // between the crust and the title's line

void NoPresses(GameObject& object) {
  std::vector<UIElement*> elements;
  object.GetComponentsInChildren(elements, true);
  for (UIElement* element : elements) element->raycastTarget = false;
}

// A panel taller or wider than the window (a phone held sideways) shrinks to fit it, centred in
// what the strip at the window's foot (a banner) leaves; when the window changes shape it fits
// again, once the panel is not growing in or shrinking away.
class PanelFit : public Component {
 public:
  Ref<GameObject> panel;
  // The design size, before scaling. A change made after a fit shows only when the window or the
  // strip at its foot changes too.
  Vec2 panelSize;

  void LateUpdate() override {
    const Canvas* canvas = gameObject()->GetComponent<UIElement>()->canvas();
    if (!canvas || !panel) return;
    const Vec2 room = canvas->Size();
    const float foot = BottomRoom::Under(*canvas->gameObject());
    // Compares with the last fit, so a frame in which nothing changed ends here.
    if (room == fittedRoom_ && foot == fittedFoot_) return;
    const Popup* popup = gameObject()->GetComponent<Popup>();
    // Returns without recording the new size, so the change stays pending and is tried again each
    // frame. Fitting now would fight the tween, whose target was fixed when it started.
    if ((popup && popup->closing()) || Tweens::IsRunning(panel.Get(), Popup::kScaleTween)) return;
    Fit(room, foot);
  }

  void Fit(Vec2 room, float foot) {
    // Recorded before the size check, so a panel without a size is not tried again every frame.
    fittedRoom_ = room;
    fittedFoot_ = foot;
    if (panelSize.x <= 0 || panelSize.y <= 0) return;
    // A 640 by 760 panel in a 1280 by 720 window with a strip of 100 has 1203.2 by 582.8 free. The
    // height decides, and the scale is 582.8 / 760, about 0.77. The 1.0 in the minimum keeps a
    // small panel from being enlarged.
    const Vec2 free = (room - Vec2{0, foot}) * kRoom;
    const float fit = std::min({1.0f, free.x / panelSize.x, free.y / panelSize.y});
    panel->localScale = {fit, fit, 1};
    // The middle of the space above the strip lies half the strip's height over the window's
    // middle: 50 up for a strip of 100.
    panel->localPosition = {0, foot / 2, 0};
  }

 private:
  // No real canvas has a negative size, so the first LateUpdate fits a panel that was not fitted
  // when built.
  Vec2 fittedRoom_{-1, -1};
  float fittedFoot_ = -1;
};

}  // namespace

// `popup.modal` must be set before this call, since it decides here whether there is a backdrop
// and whether presses are taken; CreatePopup does so.
GameObject* BuildPopupFrame(GameObject& root, Popup& popup, Vec2 panelSize, const std::string& panelSprite) {
  auto* element = root.AddComponent<UIElement>();
  element->Stretch();
  if (popup.modal) {
    // Made before the panel, so that as the earlier sibling it is drawn behind it.
    GameObject* backdrop = GameObject::Create("Backdrop", &root);
    backdrop->AddComponent<UIElement>()->Stretch();
    auto* dim = backdrop->AddComponent<Image>();
    dim->color = Color::Hex(kDim);
    dim->color.a = kDimAlpha;
    popup.backdrop = backdrop;
  }
  GameObject* panel = GameObject::Create("Panel", &root);
  panel->AddComponent<UIElement>()->size = panelSize;
  auto* fit = root.AddComponent<PanelFit>();
  fit->panel = panel;
  fit->panelSize = panelSize;
  // Without a canvas above the root yet, the fit is left to LateUpdate.
  if (const Canvas* canvas = element->canvas()) fit->Fit(canvas->Size(), BottomRoom::Under(*canvas->gameObject()));
  if (!panelSprite.empty()) panel->AddComponent<Image>()->sprite = panelSprite;
  popup.panel = panel;
  // Reaches only the elements that exist by now, so it has to follow the making of the panel.
  if (!popup.modal) NoPresses(root);
  return panel;
}

GameObject* PopupArea(const std::string& name, GameObject* parent, Vec2 min, Vec2 max) {
  GameObject* object = GameObject::Create(name, parent);
  auto* element = object->AddComponent<UIElement>();
  element->anchorMin = min;
  element->anchorMax = max;
  // Size is added to the span between the anchors, so zero makes the element fill exactly that
  // span.
  element->size = {0, 0};
  return object;
}

Image* AddPicture(GameObject* object, const std::string& sprite, bool keepAspect) {
  auto* image = object->AddComponent<Image>();
  image->sprite = sprite;
  image->preserveAspect = keepAspect;
  return image;
}

Text* AddLabel(GameObject* object, const std::string& value, float fontSize, const char* color, const char* shadow) {
  auto* text = object->AddComponent<Text>();
  text->text = value;
  text->fontSize = fontSize;
  text->color = Color::Hex(color);
  if (shadow) text->shadowColor = Color::Hex(shadow);
  return text;
}

Text* PopupLabel(const std::string& name, GameObject* parent, const std::string& text, float fontSize, Vec2 min,
                 Vec2 max, const char* color) {
  auto* label = PopupArea(name, parent, min, max)->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = Color::Hex(color);
  return label;
}

Text* PopupTitle(GameObject* panel, const std::string& text, float fontSize) {
  Text* title = PopupLabel("Title", panel, text, fontSize, {0.06f, 1}, {0.94f, 1}, "#ffffff");
  // From the top down, so a short panel's crust never reaches into the line.
  auto* element = title->gameObject()->GetComponent<UIElement>();
  // With the pivot on the top edge, the line's height extends downwards from the position set
  // below.
  element->pivot = {0.5f, 1};
  element->size = {0, fontSize * kLineHeight};
  const float panelHeight = panel->GetComponent<UIElement>()->size.y;
  // On a panel 760 high the field starts 26 down, so the title's top is at 38; at font size 64 its
  // box is 71.36 high and ends near 109.
  title->gameObject()->localPosition = {0, -(panelHeight * kPanelFieldTop + kTitleGap), 0};
  title->shadowColor = Color::Hex("#8c2d55");
  title->outlineColor = Color::Hex("#b8437a");
  return title;
}

Image* PopupPicture(const std::string& name, GameObject* parent, const std::string& sprite, Vec2 at, Vec2 size) {
  GameObject* object = GameObject::Create(name, parent);
  auto* element = object->AddComponent<UIElement>();
  element->SetAnchor(at);
  element->size = size;
  auto* image = object->AddComponent<Image>();
  image->sprite = sprite;
  image->preserveAspect = true;
  return image;
}

AnimatedButton* PopupButton(const std::string& name, GameObject* parent, const std::string& caption, Vec2 at,
                            Vec2 size, const std::string& colour) {
  GameObject* object = GameObject::Create(name, parent);
  auto* element = object->AddComponent<UIElement>();
  element->SetAnchor(at);
  element->size = size;
  object->AddComponent<Image>()->sprite = "sprites/ui_button_" + colour + ".svg";
  auto* button = object->AddComponent<AnimatedButton>();
  if (!caption.empty()) {
    // The font follows the button's height: a button 100 high gets size 42, whose line of about 47
    // fits the box of 80.
    Text* label = PopupLabel("Caption", object, caption, size.y * 0.42f, {0.06f, 0.12f}, {0.94f, 0.92f}, "#ffffff");
    label->shadowColor = Color::Hex("#4a230c");
    // The caption is part of the button's face: a press on it is a press on the button.
    label->gameObject()->GetComponent<UIElement>()->raycastTarget = false;
  }
  return button;
}

AnimatedButton* PopupCloseButton(GameObject* panel, Popup& popup, std::function<void()> before) {
  GameObject* object = GameObject::Create("Close Button", panel);
  auto* element = object->AddComponent<UIElement>();
  element->SetAnchor({0.93f, 0.93f});
  element->size = {96, 96};
  object->AddComponent<Image>()->sprite = "sprites/ui_close.svg";
  auto* button = object->AddComponent<AnimatedButton>();
  // The handler can be called when the popup is already gone, so it holds a Ref and not the
  // reference itself.
  const Ref<Popup> handle(&popup);
  button->onClick.push_back([handle, before = std::move(before)] {
    if (!handle || handle->closing()) return;
    if (before)
      before();
    else
      ButtonClickSound();
    // Checked again because `before` may have destroyed the popup. If it merely closed it, this
    // second Close does nothing.
    if (handle) handle->Close();
  });
  return button;
}

void ButtonClickSound() {
  // Without an audio manager the click is silent, and the handlers still run.
  if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}
