#pragma once

#include "engine/Component.h"

// The player's lasting progress. The values live in memory only.
class GameData : public engine::Component {
 public:
  static GameData* instance;

  int playerCoin = 0;
  int openedLevel = 1;

  void SaveLevelStatistics(int level, int score, int star);
  void SaveOpendedLevel(int level);
  void SavePlayerCoin(int coin);

  void Awake() override;
  void OnDestroy() override;
  ~GameData() override { OnDestroy(); }
};
