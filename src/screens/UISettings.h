#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"

class Board;
class PopupOpener;

// The settings button of the play screen.
class UISettings : public engine::Component {
 public:
  static constexpr SingleInstance<UISettings> Instance{};

  engine::Ref<Board> board;
  engine::Ref<PopupOpener> settingsPopup;

  // Opens the settings popup, holding the board, when the board is idle: waiting for a swap
  // with nothing moving and no move being resolved. Mid-move the tap does nothing, so the end
  // of the move (a win's save, the lose popup) is never skipped.
  void SettingsClick();

  void Awake() override;
};
