#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Render.h"

namespace engine {

// The root of a screen-overlay UI. It is laid out in reference units and scaled to the window by
// sqrt((w / 720)·(h / 1280)), which weighs width and height half and half; the window may be any
// shape, so the canvas's size in reference units follows it. The canvas draws its subtree in
// hierarchy order as one block of its sorting layer and order.
class Canvas : public Component, public Drawable {
 public:
  static constexpr Vec2 kReferenceResolution{720, 1280};

  SortingLayer sortingLayerName = "UI";
  int sortingOrder = 0;

  [[nodiscard]] float ScaleFactor() const;
  // The window in reference units.
  [[nodiscard]] Vec2 Size() const;
  // Canvas points are reference units from the window's centre, y up.
  [[nodiscard]] Vec2 ScreenToCanvas(Vec2 screen) const;
  [[nodiscard]] Vec2 CanvasToScreen(Vec2 canvasPoint) const;

  Canvas();
  ~Canvas() override;

  void Awake() override;
  bool Draw(RenderContext& context) override;

 private:
  // Kept from frame to frame, so drawing allocates nothing.
  std::vector<DrawCommand> commands_;
  std::vector<Canvas*> nested_;
};

}  // namespace engine
