#include "progress/UIBoosterPopup.h"

#include "board/Board.h"

void UIBoosterPopup::CloseButtonClick() {
  if (Board::Instance) Board::Instance->ResumeAfterPopup();
}
