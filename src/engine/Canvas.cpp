/*
 * Lays a screen-overlay canvas over the window and draws its subtree. Draw walks the hierarchy,
 * turns each object's frame into screen pixels and gathers the graphics' commands into one block,
 * then draws the nested canvases found on the way. The conversions all share ScaleFactor, so
 * drawing and hit positions agree.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/UIElement.h"
#include "engine/UILayout.h"

namespace engine {
namespace {
// Converts a frame from its local units to pixels: the centre goes through the canvas, the size is
// multiplied by both the frame's own scale and the canvas's.
UIPlacement Place(const Canvas& canvas, const UIFrame& frame, const std::optional<Rect>& clip) {
  float scale = canvas.ScaleFactor();
  Vec2 extent = frame.max - frame.min;
  UIPlacement placement;
  placement.center = canvas.CanvasToScreen(frame.toCanvas.Apply((frame.min + frame.max) * 0.5f));
  placement.size = {extent.x * frame.toCanvas.ScaleX() * scale, extent.y * frame.toCanvas.ScaleY() * scale};
  placement.rotation = frame.toCanvas.RotationDegrees();
  placement.pixelsPerUnit = frame.toCanvas.ScaleY() * scale;
  placement.clip = clip;
  return placement;
}
}  // namespace

float Canvas::ScaleFactor() const {
  Vec2 screen = Engine::Get().backend().ScreenSize();
  float product = (screen.x / kReferenceResolution.x) * (screen.y / kReferenceResolution.y);
  // A 1440 x 1280 window gives sqrt(2 * 1), about 1.41. A window without area gives 1, which keeps
  // the divisions by the scale valid.
  return product > 0 ? std::sqrt(product) : 1;
}

Vec2 Canvas::Size() const {
  Vec2 screen = Engine::Get().backend().ScreenSize();
  float scale = ScaleFactor();
  return {screen.x / scale, screen.y / scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  Vec2 window = Engine::Get().backend().ScreenSize();
  float scale = ScaleFactor();
  // The y axis flips, as screen y grows downwards: at scale 1 in a 720 x 1280 window, screen (360,
  // 0) becomes (0, 640).
  return {(screen.x - window.x / 2) / scale, (window.y / 2 - screen.y) / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
  Vec2 window = Engine::Get().backend().ScreenSize();
  float scale = ScaleFactor();
  return {window.x / 2 + canvasPoint.x * scale, window.y / 2 - canvasPoint.y * scale};
}

Canvas::Canvas() {
  if (Engine::Exists()) Engine::Get().canvases().push_back(this);
}

Canvas::~Canvas() {
  if (!Engine::Exists()) return;
  auto& canvases = Engine::Get().canvases();
  canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

// Fetched only so that the service exists once there is a canvas.
void Canvas::Awake() { (void)Service<EventSystem>(); }

bool Canvas::Draw(RenderContext& context) {
  commands_.clear();
  nested_.clear();
  WalkCanvas(*this, [this, &context](GameObject& object, UIElement*, const UIFrame& frame, const std::optional<Rect>& clip) {
    std::vector<DrawCommand>& commands = commands_;
    // The canvas is itself a Drawable on this object; without the root check below, Draw would
    // call itself endlessly.
    const GameObject* root = gameObject();
    // Cleared when a drawable returns true, so the walk skips that object's children.
    bool descend = true;
    // Worked out at the first graphic and shared by the object's others.
    std::optional<UIPlacement> placement;
    for (const auto& component : object.components()) {
      if (!component->enabled()) continue;
      if (const UIGraphic* graphic = component->AsUIGraphic()) {
        if (!placement) placement = Place(*this, frame, clip);
        graphic->AppendCommands(*placement, commands);
      } else if (&object != root) {
        // A world drawable placed under a canvas keeps drawing where it would elsewhere.
        if (auto* drawable = dynamic_cast<Drawable*>(component.get())) descend &= !drawable->Draw(context);
      }
    }
    return descend;
  }, &nested_);
  context.AddBlock(sortingLayerName.Index(), sortingOrder, commands_);
  // After the block, so that a nested canvas of the same layer and order draws over its parent.
  for (Canvas* inner : nested_) inner->Draw(context);
  return true;
}

}  // namespace engine
