/*
 * Fills the booster labels from the GameData counts when the popup opens; without a GameData
 * instance the labels keep their text.
 */
#include "progress/Package.h"

#include <string>

#include "audio/AudioManager.h"
#include "engine/Text.h"
#include "progress/GameData.h"

void Package::Open() {
  const GameData* progress = GameData::instance;
  if (!progress) return;
  // Pairs each label with its count, pointing at the references instead of copying them. A label
  // that yields no text object is skipped.
  const std::pair<const engine::Ref<engine::Text>*, int> labels[] = {
      {&singleBreaker, progress->singleBreaker},   {&rowBreaker, progress->rowBreaker},
      {&colBreaker, progress->columnBreaker},      {&rainbowBreaker, progress->rainbowBreaker},
      {&ovenBreaker, progress->ovenBreaker},       {&beginFiveMoves, progress->beginFiveMoves},
      {&beginRainbow, progress->beginRainbow},     {&beginBombBreaker, progress->beginBombBreaker},
  };
  for (const auto& [label, stock] : labels)
    if (engine::Text* text = label->Get()) text->text = "x" + std::to_string(stock);
}

void Package::ButtonClickAudio() {
  if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}
