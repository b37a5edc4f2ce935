/*
 * Runs the title screen: a tap starts the loading overlay, or goes straight to the map without
 * one, and the back key raises the quit prompt.
 */
#include "screens/SplashScene.h"

#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "screens/Popup.h"
#include "screens/SceneFlow.h"

namespace {
void ClickSound() {
  if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}
}  // namespace

void SplashScene::TouchStartClick() {
  ClickSound();
  // The click is heard even when the tap is ignored, during a screen change or under the prompt.
  if (SceneChangeRunning() || (exitMenu && exitMenu->activeSelf())) return;
  if (engine::GameObject* overlay = loading.Get())
    overlay->SetActive(true);
  else
    GoToMap();
}

void SplashScene::QuitGame() {
  ClickSound();
  engine::Engine::Get().Quit();
}

void SplashScene::StayInGame() {
  ClickSound();
  if (exitMenu) exitMenu->SetActive(false);
}

void SplashScene::Update() {
  if (!engine::Input::BackPressed() || SceneChangeRunning()) return;
  engine::GameObject* prompt = exitMenu.Get();
  if (!prompt || prompt->activeSelf()) return;
  prompt->SetActive(true);
  // The prompt is switched on here without a PopupOpener, so its animation is started by hand.
  if (Popup* popup = prompt->GetComponent<Popup>()) popup->PlayOpening();
}
