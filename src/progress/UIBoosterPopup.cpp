#include "progress/UIBoosterPopup.h"

#include "board/Board.h"

void UIBoosterPopup::CloseButtonClick() {
  if (Board::Instance) Board::Instance->state = GAME_STATE::WAITING_USER_SWAP;
}
