#include "progress/GameData.h"

#include "engine/Engine.h"

GameData* GameData::instance = nullptr;

void GameData::Awake() {
  if (instance == nullptr)
    instance = this;
  else if (instance != this)
    engine::Destroy(gameObject());
  engine::DontDestroyOnLoad(gameObject());
}

void GameData::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameData::SaveLevelStatistics(int, int, int) {}
void GameData::SaveOpendedLevel(int level) { openedLevel = level; }
void GameData::SavePlayerCoin(int coin) { playerCoin = coin; }
