#include "screens/UISettingsPopup.h"

#include "board/Board.h"

void UISettingsPopup::CloseButtonClick() {
  if (Board::Instance) Board::Instance->state = GAME_STATE::WAITING_USER_SWAP;
}
