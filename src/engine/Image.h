#pragma once

#include <optional>
#include <string>

#include <string>

#include "engine/Component.h"
#include "engine/UIElement.h"

namespace engine {

// Width over height of a picture, read once from its file; nullopt when it cannot be read.
[[nodiscard]] std::optional<float> SpriteAspect(const std::string& sprite);

// A picture (or, without one, a plain rectangle) filling its element's rectangle. A fill shows
// only part of it: HORIZONTAL from the left, VERTICAL from the bottom, RADIAL_360 clockwise from
// the top, as far as `fillAmount`. Pictures leave the cut to the backend.
class Image : public Component, public UIGraphic {
 public:
  std::string sprite;  // asset path; empty draws a rectangle of `color`
  Color color;
  FillMethod fillMethod = FillMethod::NONE;
  float fillAmount = 1;
  // Fits the picture inside the rectangle at its own width-to-height ratio.
  bool preserveAspect = false;
  // Covers the whole rectangle at the picture's own ratio, centred, and lets the rest overhang:
  // for a backdrop made for a tall screen that a wide window would otherwise stretch out of shape.
  bool cover = false;

  void AppendCommands(const UIPlacement& placement, std::vector<DrawCommand>& out) const override;
};

}  // namespace engine
