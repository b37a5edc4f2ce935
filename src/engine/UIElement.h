#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Render.h"

namespace engine {

class Canvas;

// A rectangle laid out inside its parent's: anchors are fractions of the parent's rectangle, the
// object's localPosition (reference units, y up) moves the pivot from where the anchors put it,
// and its localScale and rotation turn and scale the rectangle about the pivot.
class UIElement : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // Reference units; with anchors apart, added to the span between them (0, 0 fills it exactly).
  Vec2 size{100, 100};
  // An element with a graphic (or a viewport) takes the presses on it, for its nearest button and
  // scroll view, instead of what lies below; elements without either never do.
  bool raycastTarget = true;
  // Children show only inside this rectangle (a scroll view's viewport).
  bool clipsChildren = false;

  void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
  // Fills the parent's rectangle, less `inset` reference units on every side.
  void Stretch(float inset = 0);

  // The laid-out size in reference units, before scale.
  [[nodiscard]] Vec2 RectSize() const;
  // Bounding box on the screen, in pixels; empty when the element is not under a canvas.
  [[nodiscard]] Rect ScreenRect() const;
  [[nodiscard]] Canvas* canvas() const;
};

// Where the canvas places a graphic, in screen pixels.
struct UIPlacement {
  Vec2 center;
  Vec2 size;
  float rotation = 0;      // degrees, counter-clockwise
  float pixelsPerUnit = 1;  // screen pixels per reference unit, scale included
  std::optional<Rect> clip;
};

// A UI component that draws; the canvas asks it for commands at its element's place.
class UIGraphic {
 public:
  virtual ~UIGraphic() = default;
  virtual void AppendCommands(const UIPlacement& placement, std::vector<DrawCommand>& out) const = 0;
};

}  // namespace engine
