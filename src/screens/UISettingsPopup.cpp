#include "screens/UISettingsPopup.h"

#include "board/Board.h"

void UISettingsPopup::CloseButtonClick() {
  if (Board::Instance) Board::Instance->ResumeAfterPopup();
}
