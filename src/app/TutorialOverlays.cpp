#include "app/TutorialOverlays.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "screens/Help.h"
#include "screens/HelpPopup.h"
#include "screens/PopupLayout.h"
#include "screens/TutorialScript.h"

using namespace engine;

namespace {

constexpr int kHelpCanvasOrder = 40;  // over the header, the booster bar and their popups

// The buttons keep a thumb's size however the panel is shaped; the step's controller narrows
// them on a narrow panel, caption and all.
constexpr Vec2 kButtonSize{220, 76};
constexpr float kButtonFoot = 18;       // from the panel's foot to the buttons
constexpr float kWordsFoot = kButtonFoot + 76 + 8;
constexpr float kWordsTop = 18;

GameObject* Button(const std::string& name, GameObject* panel, float x, const char* sprite, const std::string& caption) {
  GameObject* button = GameObject::Create(name, panel);
  auto* element = button->AddComponent<UIElement>();
  element->SetAnchor({x, 0});
  element->pivot = {0.5f, 0};
  element->size = kButtonSize;
  button->localPosition = {0, kButtonFoot, 0};
  AddPicture(button, sprite, true);
  AddLabel(PopupArea("Caption", button, {0, 0.1f}, {1, 0.9f}), caption, 34, "#ffffff", "#3a1d08");
  return button;
}

GameObject* BuildOverlay(GameObject* parent, int level, int step) {
  const TutorialStep& content = TutorialScript(level)[static_cast<std::size_t>(step - 1)];
  GameObject* overlay = GameObject::Create("", parent);
  overlay->AddComponent<UIElement>()->Stretch();
  auto* popup = overlay->AddComponent<HelpPopup>();

  Ref<GameObject>* masks[4] = {&popup->maskTop, &popup->maskBottom, &popup->maskLeft, &popup->maskRight};
  const char* maskNames[4] = {"Mask Top", "Mask Bottom", "Mask Left", "Mask Right"};
  for (int k = 0; k < 4; ++k) {
    GameObject* mask = PopupArea(maskNames[k], overlay, {0.5f, 0.5f}, {0.5f, 0.5f});
    AddPicture(mask, "", false)->color = Color{0.12f, 0.05f, 0.02f, 0.62f};
    *masks[k] = mask;
  }

  GameObject* anchor = PopupArea("Arrow Anchor", overlay, {0.5f, 0.5f}, {0.5f, 0.5f});
  GameObject* arrow = PopupArea("Arrow", anchor, {0, 0}, {1, 1});
  AddPicture(arrow, "sprites/ui_help_arrow.svg", true);
  // It dips towards the open cells; a press there must still reach the board.
  arrow->GetComponent<UIElement>()->raycastTarget = false;
  popup->arrowAnchor = anchor;
  popup->arrow = arrow;

  GameObject* panel = PopupArea("Panel", overlay, {0.5f, 0.5f}, {0.5f, 0.5f});
  AddPicture(panel, "sprites/ui_panel.svg", false);
  GameObject* words = PopupArea("Help Text", panel, {0.07f, 0}, {0.93f, 1});
  words->GetComponent<UIElement>()->size = {0, -(kWordsFoot + kWordsTop)};
  words->localPosition = {0, (kWordsFoot - kWordsTop) / 2, 0};
  AddLabel(words, content.text, 34, "#7a3f1d", nullptr);
  popup->panel = panel;
  if (content.kind == TutorialStepKind::OPEN) {
    // Advice over an open board: a press on the words still reaches the pieces under them.
    panel->GetComponent<UIElement>()->raycastTarget = false;
    words->GetComponent<UIElement>()->raycastTarget = false;
  }
  const bool hasNext = content.kind != TutorialStepKind::GATE;
  const bool hasSkip = content.kind != TutorialStepKind::OPEN;
  if (hasNext)
    popup->nextButton = Button("Help Next", panel, hasSkip ? 0.72f : 0.5f, "sprites/ui_button_green.svg",
                               content.kind == TutorialStepKind::OPEN ? "OK" : "Next");
  if (hasSkip) popup->skipButton = Button("Help Skip", panel, hasNext ? 0.28f : 0.5f, "sprites/ui_button_red.svg", "Skip");
  return overlay;
}

// A booster's pointing step: an arrow on its button and one line beside it. Nothing of it takes a
// press, so the tap that ends it still reaches what lies under it.
GameObject* BuildBoosterStep(GameObject* parent, BOOSTER_TYPE booster) {
  GameObject* overlay = GameObject::Create("", parent);
  overlay->AddComponent<UIElement>()->Stretch();
  auto* popup = overlay->AddComponent<HelpPopup>();
  GameObject* anchor = PopupArea("Arrow Anchor", overlay, {0.5f, 0.5f}, {0.5f, 0.5f});
  GameObject* arrow = PopupArea("Arrow", anchor, {0, 0}, {1, 1});
  AddPicture(arrow, "sprites/ui_help_arrow.svg", true);
  popup->arrowAnchor = anchor;
  popup->arrow = arrow;
  GameObject* panel = PopupArea("Panel", overlay, {0.5f, 0.5f}, {0.5f, 0.5f});
  AddPicture(panel, "sprites/ui_panel.svg", false);
  GameObject* words = PopupArea("Help Text", panel, {0.06f, 0.1f}, {0.94f, 0.9f});
  AddLabel(words, BoosterStepText(booster), 30, "#7a3f1d", nullptr);
  popup->panel = panel;
  for (GameObject* part : {anchor, arrow, panel, words})
    if (auto* element = part->GetComponent<UIElement>()) element->raycastTarget = false;
  return overlay;
}

}  // namespace

void RegisterTutorialOverlays() {
  for (int k = static_cast<int>(BOOSTER_TYPE::SINGLE_BREAKER); k <= static_cast<int>(BOOSTER_TYPE::BEGIN_BOMB_BREAKER); ++k) {
    const auto booster = static_cast<BOOSTER_TYPE>(k);
    Engine::Get().RegisterTemplate(BoosterStepPath(booster),
                                   [booster](GameObject* parent) { return BuildBoosterStep(parent, booster); });
  }
  for (int level = 1; level <= 99; ++level) {
    const int steps = static_cast<int>(TutorialScript(level).size());
    for (int step = 1; step <= steps; ++step)
      Engine::Get().RegisterTemplate(TutorialOverlayPath(level, step),
                                     [level, step](GameObject* parent) { return BuildOverlay(parent, level, step); });
  }
}

GameObject* CreateHelp(bool onMap) {
  GameObject* object = GameObject::Create("Help");
  auto* canvas = object->AddComponent<Canvas>();
  canvas->sortingOrder = kHelpCanvasOrder;
  object->AddComponent<Help>()->onMap = onMap;
  return object;
}
