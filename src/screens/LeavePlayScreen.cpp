#include "screens/LeavePlayScreen.h"

#include "board/Board.h"
#include "engine/GameObject.h"
#include "screens/LoadingOverlays.h"
#include "screens/SceneFlow.h"

void LeavePlayScreen(bool reopenLevelPopup) {
  Board* board = Board::Instance;
  if (!board) {
    GoToMap();
    return;
  }
  if (board->banner) board->banner->SetActive(false);
  engine::Ref<engine::GameObject>& overlay = reopenLevelPopup ? board->loading1 : board->loading2;
  // Made when first needed: most boards (every bot game, every soak) are never left this way.
  if (!overlay) overlay = reopenLevelPopup ? BuildLoading1("Loading1") : BuildLoading2("Loading2", kMapScreen);
  overlay->SetActive(true);
}
