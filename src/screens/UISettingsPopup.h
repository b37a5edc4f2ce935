#pragma once

#include "screens/Popup.h"

// The play screen's settings: sound and music switches, back to the map, replay, close.
class UISettingsPopup : public Popup {
 public:
  void GoToMap();
  void Replay();
  // Gives the board back to the player; the popup's own close is bound to the same button.
  void CloseButtonClick();
  void ButtonClickAudio();
};
