/*
 * Answers where an element lies by laying out its chain of parents afresh through FrameOf on each
 * call, so a result reflects the current hierarchy.
 */
#include "engine/UIElement.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/UILayout.h"

namespace engine {

void UIElement::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // Size adds to the anchor span, so an inset of 10 becomes -20, 10 for each side.
  size = {-2 * inset, -2 * inset};
}

Vec2 UIElement::RectSize() const {
  std::optional<UIFrame> frame = FrameOf(*gameObject());
  return frame ? frame->max - frame->min : size;
}

Rect UIElement::ScreenRect() const {
  Canvas* owner = nullptr;
  std::optional<UIFrame> frame = FrameOf(*gameObject(), &owner);
  return frame ? ScreenBounds(*owner, *frame) : Rect{};
}

Canvas* UIElement::canvas() const {
  for (GameObject* at = gameObject(); at; at = at->parent())
    if (Canvas* owner = at->GetComponent<Canvas>(); owner && owner->enabled()) return owner;
  return nullptr;
}

}  // namespace engine
