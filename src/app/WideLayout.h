#pragma once

#include <optional>

#include "engine/Math.h"

// The play screen in a window wider than tall: the header and targets in a band across the top,
// the boosters in a column down the left, and the grid as large as the height between the band
// and the foot allows, centred in the room right of the column. Canvas units (from the canvas's
// centre, y up) unless named otherwise.
// Booster buttons' centres apart, in button sides; below kBoosterThumb of the window's short side
// a button is too small for a thumb.
inline constexpr float kBoosterPitch = 1.14f;
inline constexpr float kBoosterThumb = 0.13f;
inline constexpr float kLargestBooster = 150;  // reference units

struct WideLayout {
  float band = 0;  // share of the window's height the header band takes
  engine::Vec2 barCentre;
  float buttonSide = 0;
  bool twoColumns = false;
  // The camera that shows the grid (centred on the world's origin) in its room.
  float orthographicSize = 0;
  engine::Vec2 cameraAt;
};

// The wide layout for a window of `screen` pixels whose foot keeps `footRoom` reference units for
// a banner; none for a tall window, which keeps the layout it has always had.
[[nodiscard]] std::optional<WideLayout> PlanWideLayout(engine::Vec2 screen, float footRoom, int rows, int columns);
