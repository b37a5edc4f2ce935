#include "progress/ShopManager.h"

#include "ads/AdService.h"
#include "audio/AudioManager.h"
#include "engine/AnimatedButton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "progress/CoinAmountLabel.h"
#include "progress/GameData.h"
#include "progress/Purchase.h"

void ShopManager::Awake() { instance.Claim(this, InstanceScope::SCREEN); }

// A shop opened while no video is loaded (offline at start, or after failures) asks for one now.
void ShopManager::Start() {
  if (AdService::Instance) AdService::Instance->RequestRewardedIfEmpty();
}

void ShopManager::Update() {
  // Clickable only while a rewarded video is loaded; it looks faded while it cannot be pressed.
  engine::AnimatedButton* button = watch.Get();
  if (!button) return;
  const bool loaded = AdService::Instance && AdService::Instance->RewardedLoaded();
  button->interactable = loaded;
  if (auto* face = button->gameObject()->GetComponent<engine::Image>()) face->color.a = loaded ? 1.0f : 0.5f;
}

void ShopManager::WatchVideoForCoinButtonClick() {
  if (clicking) return;
  clicking = true;
  StartRoutine(ClearClicking());
  AdService::watch_ads = &ShopManager::GetReward;
  if (AdService::Instance) AdService::Instance->ShowRewardedAd();
}

void ShopManager::GetReward() {
  AdService::watch_ads = nullptr;
  if (!GameData::instance) return;
  // Every gain stops at the largest balance, as the star bonus does.
  GameData::instance->SavePlayerCoin(engine::SaturatingAdd(GameData::instance->playerCoin, AdService::kVideoReward));
  if (AudioManager::instance) AudioManager::instance->CoinAddAudio();
  UpdateCoinAmountLabel();
}

void ShopManager::BuyPackageButtonClick(int index) {
  const std::vector<CoinPackage>& packages = Purchase::Packages();
  if (clicking || index < 0 || index >= static_cast<int>(packages.size())) return;
  clicking = true;
  StartRoutine(ClearClicking());
  const CoinPackage& package = packages[static_cast<std::size_t>(index)];
  const int coins = package.coins;
  // The store may answer frames later, after the shop has closed: the answer touches only the
  // app-wide progress.
  Purchase::Current().Buy(package, [coins](bool paid) {
    if (!paid || !GameData::instance) return;
    GameData::instance->SavePlayerCoin(engine::SaturatingAdd(GameData::instance->playerCoin, coins));
    if (AudioManager::instance) AudioManager::instance->CoinAddAudio();
  });
}

void ShopManager::UpdateCoinAmountLabel() {
  engine::GameObject* lose = engine::Engine::Get().Find("LosePopup(Clone)");
  if (!lose) return;
  std::vector<CoinAmountLabel*> labels;
  lose->GetComponentsInChildren(labels, true);
  for (CoinAmountLabel* label : labels) label->UpdateCoinAmountLabel();
}

engine::Routine ShopManager::ClearClicking() {
  co_await engine::Seconds(1.0f);
  clicking = false;
}
