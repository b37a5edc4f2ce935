/*
 * Start reads the stored setting and puts one tap handler on the button; each tap flips the
 * setting through Toggle, then the picture through ToggleSprite. The two are independent, so
 * calling Toggle alone leaves the picture as it was.
 */
#include "audio/MusicButton.h"

#include "audio/BackgroundMusic.h"
#include "audio/SpriteSwapper.h"
#include "audio/SwitchButton.h"
#include "content/Configure.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

MusicButton* MusicButton::Create(engine::GameObject* parent, const char* name) {
  engine::GameObject* object =
      switch_button::Build(parent, name, "sprites/ui_music_on.svg", "sprites/ui_music_off.svg");
  return object->AddComponent<MusicButton>();
}

void MusicButton::Start() {
  m_spriteSwapper = gameObject()->GetComponent<SpriteSwapper>();
  m_on = switch_button::Stored(Configure::music_on);
  // The swapper begins on its on picture, so a stored "off" takes exactly one swap to match.
  if (!m_on) ToggleSprite();
  switch_button::OnTap(gameObject(), [this] {
    Toggle();
    ToggleSprite();
  });
}

void MusicButton::Toggle() {
  m_on = !m_on;
  if (engine::GameObject* music = engine::Engine::Get().Find("BackgroundMusic"))
    if (auto* source = music->GetComponent<engine::AudioSource>())
      source->SetVolume(m_on ? BackgroundMusic::MAX_VOLUME : 0);
  switch_button::Store(Configure::music_on, m_on);
}

void MusicButton::ToggleSprite() {
  if (m_spriteSwapper) m_spriteSwapper->SwapSprite();
}
