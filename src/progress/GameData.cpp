#include "progress/GameData.h"

#include "content/SingleInstance.h"
#include "engine/Engine.h"

GameData* GameData::instance = nullptr;

void GameData::Awake() { ClaimSingleInstance(instance, this); }

void GameData::OnDestroy() { ReleaseSingleInstance(instance, this); }

void GameData::SaveLevelStatistics(int, int, int) {}
void GameData::SaveOpendedLevel(int level) { openedLevel = level; }
void GameData::SavePlayerCoin(int coin) { playerCoin = coin; }
