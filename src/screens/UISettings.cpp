#include "screens/UISettings.h"

#include "board/Board.h"
#include "screens/Popup.h"
#include "screens/PopupLayout.h"
#include "screens/PopupOpener.h"

void UISettings::Awake() { Instance.Claim(this, InstanceScope::SCREEN); }

void UISettings::SettingsClick() {
  Board* held = board ? board.Get() : Board::Instance.Get();
  if (!held || !held->IsIdle() || !settingsPopup) return;
  ButtonClickSound();
  settingsPopup->OpenPopupOnce();
  held->state = GAME_STATE::OPENING_POPUP;
}
