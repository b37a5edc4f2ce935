#pragma once

#include <string>

#include "engine/Math.h"

// Visuals of the explosions. An empty path shows nothing.

// The next instance of a preloaded effect, activated and moved to `position`.
void PlacePooledEffect(const std::string& path, engine::Vec3 position);

// A one-off stripe at `position`, turned `degrees` about the axis into the screen, in front of the
// board (z = -12), removed one second later.
void PlaceStripe(const std::string& path, engine::Vec3 position, float degrees);
