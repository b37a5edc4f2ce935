#include "app/EconomyViews.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "progress/Life.h"

using namespace engine;

namespace {

GameObject* Element(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* object = GameObject::Create(name, parent);
  auto* element = object->AddComponent<UIElement>();
  element->SetAnchor(anchor);
  element->size = size;
  object->localPosition = {position.x, position.y, 0};
  return object;
}

Text* Label(GameObject* object, float fontSize, const char* color, const char* shadow) {
  auto* text = object->AddComponent<Text>();
  text->fontSize = fontSize;
  text->color = Color::Hex(color);
  if (shadow) text->shadowColor = Color::Hex(shadow);
  return text;
}

}  // namespace

GameObject* BuildLifeBar(GameObject* parent, Vec2 anchor, Vec2 position) {
  GameObject* bar = Element("LifeBar", parent, anchor, position, {250, 84});
  auto* back = bar->AddComponent<Image>();
  back->sprite = "sprites/ui_badge.svg";
  bar->AddComponent<AnimatedButton>();

  GameObject* heart = Element("Heart", bar, {0, 0.5f}, {34, 2}, {92, 84});
  auto* heartImage = heart->AddComponent<Image>();
  heartImage->sprite = "sprites/ui_life.svg";
  heartImage->preserveAspect = true;
  GameObject* count = Element("Life Text", heart, {0.5f, 0.5f}, {0, 2}, {80, 60});
  Text* lifeText = Label(count, 36, "#ffffff", "#6e0f24");

  GameObject* timer = Element("Timer Text", bar, {0.5f, 0.5f}, {30, 0}, {170, 70});
  Text* timerText = Label(timer, 34, "#ffffff", "#4a230c");

  auto* life = bar->AddComponent<Life>();
  life->lifeText = Ref<Text>(lifeText);
  life->timerText = Ref<Text>(timerText);
  return bar;
}
