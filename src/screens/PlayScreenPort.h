#pragma once

#include "board/BoardPort.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
class Board;
class PopupOpener;
class UITarget;
class UITop;

// What the board tells and asks on the play screen: the header follows score and moves, the
// target panel counts the flights in, the notices open and close, the tutorial gates the swaps,
// the booster bar and the saved progress follow the boosters, and the result is saved. The
// screen's assembly wires every field; a field left empty shows nothing.
class PlayScreenPort : public BoardPort {
 public:
  // The play screen's port of `board`; nullptr for a board played alone.
  [[nodiscard]] static PlayScreenPort* Of(Board& board);

  // The overlays that carry the player off the screen when a popup leaves it, and the banner
  // that hides then; the overlays are made when first needed.
  engine::Ref<engine::GameObject> loading1;
  engine::Ref<engine::GameObject> loading2;
  engine::Ref<engine::GameObject> banner;
  // The icons of the four target slots, where collected pieces fly.
  engine::Ref<engine::GameObject> target1;
  engine::Ref<engine::GameObject> target2;
  engine::Ref<engine::GameObject> target3;
  engine::Ref<engine::GameObject> target4;
  engine::Ref<::UITarget> UITarget;
  engine::Ref<::UITop> UITop;
  engine::Ref<PopupOpener> targetPopup;
  engine::Ref<PopupOpener> completedPopup;
  engine::Ref<PopupOpener> winPopup;
  engine::Ref<PopupOpener> losePopup;
  engine::Ref<PopupOpener> noMatchesPopup;
  engine::Ref<PopupOpener> plus5MovesPopup;
  engine::Ref<PopupOpener> amazingPopup;
  engine::Ref<PopupOpener> excellentPopup;
  engine::Ref<PopupOpener> greatPopup;

  void ScoreChanged(std::int64_t score) override;
  void MovesChanged(bool effect) override;
  void TargetCounted(int slot) override;
  void Sound(std::string_view clip) override;
  void OpenPopup(BoardPopup popup) override;
  void ClosePopup(BoardPopup popup) override;
  void SaveLevelInfo(int level, std::int64_t score, int star) override;
  void BoosterSpent(BOOSTER_TYPE type) override;
  void BoosterDisarmed(BOOSTER_TYPE type) override;
  void SwapStarted() override;
  void SwapTurnedBack() override;
  void ShowTutorialStep() override;
  void BoosterFired(BOOSTER_TYPE type) override;
  void BackPressed() override;

  [[nodiscard]] bool Covers(engine::Vec2 screen) override;
  [[nodiscard]] bool PopupOpen(BoardPopup popup) override;
  [[nodiscard]] bool TutorialRunning() override;
  [[nodiscard]] bool TutorialAllowsSwap(int cell, SWAP_DIRECTION direction) override;
  [[nodiscard]] std::optional<engine::Vec3> TargetPosition(int slot) override;
  [[nodiscard]] std::optional<engine::Vec3> MovesPosition() override;

 private:
  [[nodiscard]] engine::Ref<PopupOpener> OpenerOf(BoardPopup popup) const;
};
