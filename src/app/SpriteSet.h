#pragma once

#include <string>
#include <vector>

struct SpriteCatalogue;

// A picture the game shows and the largest size it shows it at, in pixels.
struct SpriteNeed {
  std::string sprite;  // SVG file name in sprites/
  float width = 0;
  float height = 0;
};

// Every picture of the catalogue once, at the size a window of this many pixels needs it: board
// pieces at the cell size of a 9 × 9 board, screen pictures a little larger than their laid-out
// size, full-width pictures covering the window, particles at their largest.
[[nodiscard]] std::vector<SpriteNeed> SpriteSetAt(const SpriteCatalogue& catalogue, int windowWidth, int windowHeight);

// Prepares every picture of the catalogue at the size the current window needs, on worker threads
// once the first frame is drawn (a slice per frame where there are none), so that no later screen
// stutters when it first shows one.
void PrepareSpriteSet();
