#pragma once

#include <string>

#include "content/Enums.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

// The picture a target slot and its flying copies show.
struct TargetLook {
  std::string sprite;  // asset path; empty when the template is missing
  engine::Vec2 size{0.95f, 0.95f};
};

// The template of a slot of `type` (a cookie colour or collectible number in `color`); empty for
// NONE, SCORE and a colour out of range.
[[nodiscard]] std::string TargetTemplate(TARGET_TYPE type, int color);
// The sprite a template draws with, read once per path.
[[nodiscard]] TargetLook TemplateLook(const std::string& path);
