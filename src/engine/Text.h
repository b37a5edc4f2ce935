#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/UIElement.h"

namespace engine {

enum class TextAlign { LEFT = -1, CENTER = 0, RIGHT = 1 };

// A label in its element's rectangle, centred vertically.
class Text : public Component, public UIGraphic {
 public:
  std::string text;
  float fontSize = 36;  // reference units
  Color color;
  TextAlign alignment = TextAlign::CENTER;
  // Drawn behind the label so that it reads on busy backgrounds: a copy offset by 2 pixels down
  // and right, and a ring of copies 1.5 pixels around it.
  std::optional<Color> shadowColor;
  std::optional<Color> outlineColor;

  void AppendCommands(const UIPlacement& placement, std::vector<DrawCommand>& out) const override;
};

}  // namespace engine
