/*
 * Flips a flag on each swap, even without an image, and shows the matching picture.
 */
#include "audio/SpriteSwapper.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

void SpriteSwapper::Awake() { m_image = gameObject()->GetComponent<engine::Image>(); }

void SpriteSwapper::SwapSprite() {
  m_swapped = !m_swapped;
  if (m_image) m_image->sprite = m_swapped ? enabledSprite : disabledSprite;
}
