/*
 * Declares a popup whose labels are public references, to be wired from outside before Open writes
 * the counts.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "screens/Popup.h"

namespace engine {
class Text;
}

// The popup that lists the player's booster stock, "x3" for three.
class Package : public Popup {
 public:
  engine::Ref<engine::Text> singleBreaker;
  engine::Ref<engine::Text> rowBreaker;
  // Shows GameData's columnBreaker count, despite the shorter name.
  engine::Ref<engine::Text> colBreaker;
  engine::Ref<engine::Text> rainbowBreaker;
  engine::Ref<engine::Text> ovenBreaker;
  engine::Ref<engine::Text> beginFiveMoves;
  engine::Ref<engine::Text> beginRainbow;
  engine::Ref<engine::Text> beginBombBreaker;

  void ButtonClickAudio();

  void Open() override;
};
