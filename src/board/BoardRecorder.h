#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/BoardPort.h"

// The port of a board played with nothing around it: it shows nothing, asks nobody and keeps what
// a player would have seen, for the bot and the tests to read. No dialog covers the board and no
// tutorial runs; a notice is open from its opening to its closing.
class BoardRecorder : public BoardPort {
 public:
  struct Result {
    int level = 0;
    std::int64_t score = 0;
    int star = 0;
  };

  std::vector<BoardPopup> opened;  // every notice, in the order they opened
  std::optional<Result> saved;     // the last result kept
  std::vector<BOOSTER_TYPE> spent;
  std::int64_t shownScore = 0;
  int movesShown = 0;     // times the moves counter went down
  int targetsCounted = 0;
  int sounds = 0;

  void ScoreChanged(std::int64_t score) override { shownScore = score; }
  void MovesChanged(bool) override { ++movesShown; }
  void TargetCounted(int) override { ++targetsCounted; }
  void Sound(std::string_view) override { ++sounds; }
  void OpenPopup(BoardPopup popup) override;
  void ClosePopup(BoardPopup popup) override;
  void SaveLevelInfo(int level, std::int64_t score, int star) override { saved = Result{level, score, star}; }
  void BoosterSpent(BOOSTER_TYPE type) override { spent.push_back(type); }
  void BoosterDisarmed(BOOSTER_TYPE) override {}
  void SwapStarted() override {}
  void SwapTurnedBack() override {}
  void ShowTutorialStep() override {}
  void BoosterFired(BOOSTER_TYPE) override {}
  void BackPressed() override {}

  [[nodiscard]] bool Covers(engine::Vec2) override { return false; }
  [[nodiscard]] bool PopupOpen(BoardPopup popup) override;
  [[nodiscard]] bool TutorialRunning() override { return false; }
  [[nodiscard]] bool TutorialAllowsSwap(int, SWAP_DIRECTION) override { return true; }
  [[nodiscard]] std::optional<engine::Vec3> TargetPosition(int) override { return std::nullopt; }
  [[nodiscard]] std::optional<engine::Vec3> MovesPosition() override { return std::nullopt; }

 private:
  unsigned open_ = 0;  // a bit per notice
};
