#include "progress/LifePopup.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "progress/GameData.h"
#include "progress/Life.h"
#include "progress/Lives.h"
#include "screens/PopupOpener.h"

void LifePopup::Open() { Show(); }

void LifePopup::Update() { Show(); }

// With 2 of 5 lives and 10 coins per life the price is 30; the floor of 0 keeps it from going
// negative.
int LifePopup::Cost() const {
  const Configure& tuning = *Configure::instance;
  return tuning.recoveryCostPerLife * std::max(tuning.maxLife - tuning.life, 0);
}

void LifePopup::Show() {
  const Configure& tuning = *Configure::instance;
  const bool missing = tuning.life < tuning.maxLife;
  cost = Cost();
  if (lifeRemain)
    lifeRemain->text = "Life: " + std::to_string(missing ? tuning.life : tuning.maxLife) + "/" +
                       std::to_string(tuning.maxLife);
  if (recoveryCost) recoveryCost->text = std::to_string(cost);
  if (lifeCount) lifeCount->text = std::to_string(tuning.life);
  if (nextLife)
    nextLife->text = missing ? "Next life in " + Life::TimerText(tuning.life, tuning.maxLife, tuning.timer,
                                                                 tuning.lifeRecoveryHour >= 1)
                             : "Your lives are full";
  if (engine::GameObject* button = recoveryButton.Get()) button->SetActive(missing);
  if (engine::Text* price = recoveryCost.Get())
    if (engine::GameObject* group = price->gameObject()->parent()) group->SetActive(missing);
}

void LifePopup::ButtonClickAudio() {
  if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

void LifePopup::RecoveryButtonClick() {
  Configure& tuning = *Configure::instance;
  GameData* progress = GameData::instance;
  // Priced at the tap: lives may have come back since the popup opened.
  cost = Cost();
  if (cost <= 0 || !progress) {
    Show();
    return;
  }
  // The refill needs more coins than its price.
  if (progress->playerCoin - cost <= 0) {
    if (PopupOpener* shop = shopPopup.Get()) shop->OpenPopupOnce();
    return;
  }
  // Lives and coins are kept in two files: the lives are stored first, so that the app dying
  // between the two writes leaves a free refill, never a paid one with no lives.
  engine::GameObject* bar = engine::Engine::Get().Find("LifeBar");
  if (Life* display = bar ? bar->GetComponent<Life>() : nullptr)
    display->AddLife(tuning.maxLife);
  else
    Lives::Add(tuning, tuning.maxLife);
  progress->SavePlayerCoin(progress->playerCoin - cost);
  if (AudioManager::instance) AudioManager::instance->CoinPayAudio();
  Show();
}
