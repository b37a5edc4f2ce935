/*
 * Keeps every opened notice in order, and a bit mask of those open now.
 */
#include "board/BoardRecorder.h"

namespace {
// LOSE, value 4, gives 16.
[[nodiscard]] unsigned Bit(BoardPopup popup) { return 1u << static_cast<unsigned>(popup); }
}  // namespace

void BoardRecorder::OpenPopup(BoardPopup popup) {
  opened.push_back(popup);
  open_ |= Bit(popup);
}

void BoardRecorder::ClosePopup(BoardPopup popup) { open_ &= ~Bit(popup); }

bool BoardRecorder::PopupOpen(BoardPopup popup) { return (open_ & Bit(popup)) != 0; }
