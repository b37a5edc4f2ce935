#pragma once

#include <functional>
#include <string>

class SpriteSwapper;
namespace engine {
class GameObject;
}

// What the sound and music switches share: the button object with its two pictures, and the
// stored setting.
namespace switch_button {

// An image with an animated button and a SpriteSwapper under `parent`, 96 units square.
engine::GameObject* Build(engine::GameObject* parent, const char* name, const char* onSprite, const char* offSprite);
// Runs `tap` on every click of the object's button.
void OnTap(engine::GameObject* object, std::function<void()> tap);
[[nodiscard]] bool Stored(const std::string& key);
void Store(const std::string& key, bool on);

}  // namespace switch_button
