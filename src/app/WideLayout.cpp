#include "app/WideLayout.h"

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "engine/Canvas.h"

namespace {

constexpr float kBandShare = 0.15f;   // of the window's height: the header stays readable
constexpr float kMargin = 14;         // around the grid and the column
constexpr float kCornerRoom = 76;     // the settings button's corner, right of the grid
constexpr float kBoxRoom = 0.5f;      // world units under the bottom row for the collectible boxes
constexpr float kLongestColumn = 0.35f;  // of the window's width the booster column may take

}  // namespace

std::optional<WideLayout> PlanWideLayout(engine::Vec2 screen, float footRoom, int rows, int columns) {
  if (screen.x <= screen.y || screen.y <= 0) return std::nullopt;
  const engine::Vec2 reference = engine::Canvas::kReferenceResolution;
  const float scale = std::sqrt(screen.x / reference.x * screen.y / reference.y);
  const engine::Vec2 size{screen.x / scale, screen.y / scale};

  WideLayout plan;
  plan.band = kBandShare;
  const float top = size.y / 2 - size.y * kBandShare - kMargin;
  const float bottom = -size.y / 2 + footRoom + kMargin;
  const float height = std::max(top - bottom, 1.0f);

  // One column of five while that keeps them thumb-sized, else three and two side by side.
  const float thumb = kBoosterThumb * std::min(size.x, size.y);
  float side = std::min(height / (5 * kBoosterPitch + 0.6f), kLargestBooster);
  float depth = side * 1.22f;
  if (side < thumb) {
    side = std::min(height / (3 * kBoosterPitch + 0.6f), kLargestBooster);
    plan.twoColumns = true;
    depth = side * (kBoosterPitch + 1.22f);
  }
  if (depth > size.x * kLongestColumn) {
    side *= size.x * kLongestColumn / depth;
    depth = size.x * kLongestColumn;
  }
  plan.buttonSide = side;
  const float barLeft = -size.x / 2 + kMargin;
  plan.barCentre = {barLeft + depth / 2, (top + bottom) / 2};

  // The grid with its boxes fills the height, unless the width left over is the narrower room.
  const float left = barLeft + depth + kMargin;
  const float right = size.x / 2;
  const float node = Board::NodeSize();
  const float gridWidth = static_cast<float>(std::max(columns, 1)) * node;
  const float gridHeight = static_cast<float>(std::max(rows, 1)) * node + kBoxRoom;
  const float perUnit = std::min(height / gridHeight, std::max(right - left - 2 * kCornerRoom, 1.0f) / gridWidth);
  plan.orthographicSize = size.y / (2 * perUnit);
  // The grid's cells are centred on the world's origin; the boxes hang below them.
  const engine::Vec2 centre{(left + right) / 2, (top + bottom) / 2};
  plan.cameraAt = {-centre.x / perUnit, -kBoxRoom / 2 - centre.y / perUnit};
  return plan;
}
