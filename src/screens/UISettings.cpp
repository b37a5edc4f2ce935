#include "screens/UISettings.h"

#include "board/Board.h"
#include "screens/Help.h"
#include "screens/Popup.h"
#include "screens/PopupLayout.h"
#include "screens/PopupOpener.h"

void UISettings::Awake() { Instance.Claim(this, InstanceScope::SCREEN); }

void UISettings::SettingsClick() {
  Board* held = board ? board.Get() : Board::Instance.Get();
  if (!held || !held->IsIdle() || !settingsPopup) return;
  ButtonClickSound();
  // A step's words are drawn over every dialog. Only a step that leaves the board free (the
  // tutorial's last word) lets the button be reached: it ends, as its OK would end it.
  if (Help::StepOnShow()) Help::instance->SelfDisactive();
  settingsPopup->OpenPopupOnce();
  held->HoldForPopup();
}
