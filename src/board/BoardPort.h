#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "content/Enums.h"
#include "engine/Math.h"

// The notices the board opens and closes itself as a level goes.
enum class BoardPopup { TARGET, PLUS_5_MOVES, COMPLETED, WIN, LOSE, NO_MATCHES, AMAZING, EXCELLENT, GREAT };

// The one way out of the rules: what a player must see and hear, and the few questions the board
// asks of what is around it. The play screen answers with its header, target panel, popups,
// tutorial, sounds and saved progress; a board played alone (the bot, a benchmark) answers with
// a recorder. Every call comes at the point of the turn where the board's own rule makes it.
class BoardPort {
 public:
  virtual ~BoardPort() = default;

  // Told
  virtual void ScoreChanged(std::int64_t score) = 0;
  // moveLeft went down by one; `effect`: with the ring the bonus play shows.
  virtual void MovesChanged(bool effect) = 0;
  // A counted piece's flight reached target slot 1..4.
  virtual void TargetCounted(int slot) = 0;
  // One of the game's clips by its name ("swap", "UIPopupWin").
  virtual void Sound(std::string_view clip) = 0;
  virtual void OpenPopup(BoardPopup popup) = 0;
  // Closes the notice if it is open and not closing already.
  virtual void ClosePopup(BoardPopup popup) = 0;
  // The level's result to keep: the record, the next level and the stars' coins.
  virtual void SaveLevelInfo(int level, std::int64_t score, int star) = 0;
  // One booster of `type` (in-level or start-of-level) has been used up.
  virtual void BoosterSpent(BOOSTER_TYPE type) = 0;
  // The armed booster is put away unused.
  virtual void BoosterDisarmed(BOOSTER_TYPE type) = 0;
  // A swap's glide started, or it glides back without counting.
  virtual void SwapStarted() = 0;
  virtual void SwapTurnedBack() = 0;
  // The tutorial's next step is due (only while TutorialRunning()).
  virtual void ShowTutorialStep() = 0;
  // An in-level booster of `type` has hit the board.
  virtual void BoosterFired(BOOSTER_TYPE type) = 0;
  // The back key went down while the board is on screen.
  virtual void BackPressed() = 0;

  // Asked
  // A dialog lies over the board at this press: the press is the dialog's.
  [[nodiscard]] virtual bool Covers(engine::Vec2 screen) = 0;
  [[nodiscard]] virtual bool PopupOpen(BoardPopup popup) = 0;
  [[nodiscard]] virtual bool TutorialRunning() = 0;
  // Whether the tutorial lets the piece of cell `cell` go towards `direction`.
  [[nodiscard]] virtual bool TutorialAllowsSwap(int cell, SWAP_DIRECTION direction) = 0;
  // Where a flight to target slot 1..4 ends, in the world; none: where it started.
  [[nodiscard]] virtual std::optional<engine::Vec3> TargetPosition(int slot) = 0;
  // Where the moves counter stands in the world, for the bonus play's stars; none: above the grid.
  [[nodiscard]] virtual std::optional<engine::Vec3> MovesPosition() = 0;
};
