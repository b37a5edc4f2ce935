/*
 * Drives the listener's volume, 1 or 0, from a stored two-state setting. Start only reads that
 * setting and matches the picture to it; the volume is set in Toggle, which a tap runs before
 * ToggleSprite.
 */
#include "audio/SoundButton.h"

#include "audio/SpriteSwapper.h"
#include "audio/SwitchButton.h"
#include "content/Configure.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"

SoundButton* SoundButton::Create(engine::GameObject* parent, const char* name) {
  engine::GameObject* object =
      switch_button::Build(parent, name, "sprites/ui_sound_on.svg", "sprites/ui_sound_off.svg");
  return object->AddComponent<SoundButton>();
}

void SoundButton::Start() {
  m_spriteSwapper = gameObject()->GetComponent<SpriteSwapper>();
  m_on = switch_button::Stored(Configure::sound_on);
  // One swap is enough, because the swapper begins on its on picture.
  if (!m_on) ToggleSprite();
  switch_button::OnTap(gameObject(), [this] {
    Toggle();
    ToggleSprite();
  });
}

void SoundButton::Toggle() {
  m_on = !m_on;
  engine::AudioListener::SetVolume(m_on ? 1 : 0);
  switch_button::Store(Configure::sound_on, m_on);
}

void SoundButton::ToggleSprite() {
  if (m_spriteSwapper) m_spriteSwapper->SwapSprite();
}
