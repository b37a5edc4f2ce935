/*
 * Adds up the picture heights once at start and sizes its own element to the total; missing
 * pictures or ones without a UIElement add nothing.
 */
#include "screens/UIScrollContent.h"

#include "engine/GameObject.h"
#include "engine/UIElement.h"

void UIScrollContent::Start() {
  float height = 0;
  for (const engine::Ref<engine::GameObject>& image : images)
    if (image)
      if (const auto* element = image->GetComponent<engine::UIElement>()) height += element->size.y;
  if (auto* element = gameObject()->GetComponent<engine::UIElement>()) element->size = {720, height};
}
