#include "screens/LeavePlayScreen.h"

#include "board/Board.h"
#include "engine/GameObject.h"
#include "screens/SceneFlow.h"

void LeavePlayScreen(bool reopenLevelPopup) {
  Board* board = Board::Instance;
  if (board && board->banner) board->banner->SetActive(false);
  engine::GameObject* overlay = board ? (reopenLevelPopup ? board->loading1 : board->loading2).Get() : nullptr;
  if (overlay)
    overlay->SetActive(true);
  else
    GoToMap();
}
