/*
 * Handles the settings popup's buttons: leaving for the map and replaying both pass Spend() first,
 * so a repeated tap leaves only once, while closing just resumes the board.
 */
#include "screens/UISettingsPopup.h"

#include "ads/AdService.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "screens/LeavePlayScreen.h"
#include "screens/PopupLayout.h"

void UISettingsPopup::GoToMap() {
  ButtonClickAudio();
  if (!Spend()) return;
  LeavePlayScreen(false);
  AdService::ShowInterstitialIfAny();
}

void UISettingsPopup::Replay() {
  ButtonClickAudio();
  if (!Spend()) return;
  // Set before leaving, as in the lose popup's replay; 0 when no level is loaded.
  Configure::instance->autoPopup = LevelLoader::instance ? LevelLoader::instance->level : 0;
  LeavePlayScreen(true);
  AdService::ShowInterstitialIfAny();
}

void UISettingsPopup::CloseButtonClick() {
  ButtonClickAudio();
  if (Board::Instance) Board::Instance->ResumeAfterPopup();
  AdService::ShowInterstitialIfAny();
}

void UISettingsPopup::ButtonClickAudio() { ButtonClickSound(); }
