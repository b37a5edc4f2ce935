#pragma once

#include "engine/Math.h"

namespace engine {
class GameObject;
}

// The lives display ("LifeBar": a heart with the count, the countdown beside it) under `parent`,
// anchored at `anchor` of it and moved by `position` reference units. It is a button: the screen
// binds what a tap opens.
engine::GameObject* BuildLifeBar(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position);
