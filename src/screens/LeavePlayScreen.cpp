#include "screens/LeavePlayScreen.h"

#include "board/Board.h"
#include "engine/GameObject.h"
#include "screens/LoadingOverlays.h"
#include "screens/PlayScreenPort.h"
#include "screens/SceneFlow.h"

void LeavePlayScreen(bool reopenLevelPopup) {
  Board* board = Board::Instance;
  PlayScreenPort* screen = board ? PlayScreenPort::Of(*board) : nullptr;
  if (!screen) {
    GoToMap();
    return;
  }
  if (screen->banner) screen->banner->SetActive(false);
  engine::Ref<engine::GameObject>& overlay = reopenLevelPopup ? screen->loading1 : screen->loading2;
  // Made when first needed: most boards (every bot game, every soak) are never left this way.
  if (!overlay) overlay = reopenLevelPopup ? BuildLoading1("Loading1") : BuildLoading2("Loading2", kMapScreen);
  overlay->SetActive(true);
}
