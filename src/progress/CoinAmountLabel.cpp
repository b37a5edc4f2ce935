/*
 * Writes the player's coin balance into a text label at the start and again whenever a late update
 * finds it changed.
 */
#include "progress/CoinAmountLabel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "progress/GameData.h"

void CoinAmountLabel::Start() {
  if (!text) text = gameObject()->GetComponent<engine::Text>();
  UpdateCoinAmountLabel();
}

void CoinAmountLabel::LateUpdate() {
  const GameData* progress = GameData::instance;
  // showing_ stays false until a first write succeeds, so a start without progress data or label
  // is tried again.
  if (progress && (!showing_ || progress->playerCoin != shown_)) UpdateCoinAmountLabel();
}

void CoinAmountLabel::UpdateCoinAmountLabel() {
  const GameData* progress = GameData::instance;
  engine::Text* label = text.Get();
  if (!progress || !label) return;
  shown_ = progress->playerCoin;
  showing_ = true;
  label->text = std::to_string(shown_);
}
