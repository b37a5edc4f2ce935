/*
 * Builds the object a switch lives on and keeps its setting in the preferences as 1 or 0. Build
 * has to come first, since OnTap looks for the button it adds and does nothing without one.
 */
#include "audio/SwitchButton.h"

#include "audio/SpriteSwapper.h"
#include "engine/AnimatedButton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "engine/UIElement.h"

namespace switch_button {

engine::GameObject* Build(engine::GameObject* parent, const char* name, const char* onSprite, const char* offSprite) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->AddComponent<engine::UIElement>()->size = {96, 96};
  auto* image = object->AddComponent<engine::Image>();
  // The swapper starts in its on state without touching the image, so the image must begin with
  // the same picture.
  image->sprite = onSprite;
  image->preserveAspect = true;
  object->AddComponent<engine::AnimatedButton>();
  auto* swapper = object->AddComponent<SpriteSwapper>();
  swapper->enabledSprite = onSprite;
  swapper->disabledSprite = offSprite;
  return object;
}

void OnTap(engine::GameObject* object, std::function<void()> tap) {
  if (auto* button = object->GetComponent<engine::AnimatedButton>()) button->onClick.push_back(std::move(tap));
}

// A key never stored reads as 1, so a switch starts on.
bool Stored(const std::string& key) { return engine::Engine::Get().prefs().GetInt(key, 1) == 1; }

void Store(const std::string& key, bool on) {
  engine::Prefs& prefs = engine::Engine::Get().prefs();
  prefs.SetInt(key, on ? 1 : 0);
  prefs.Save();
}

}  // namespace switch_button
