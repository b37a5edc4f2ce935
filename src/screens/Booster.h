#pragma once

#include "content/Enums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"

namespace engine {
class GameObject;
}
class Board;
class PopupOpener;

// The booster bar under the board: five buttons that arm a booster from the player's stock, each
// with its armed marker, its lock for the levels before it is introduced and its stock label.
// Arming one makes the other four inert, so the only press possible while one is armed is the
// press that disarms it. The screen's assembly wires every field.
class Booster : public engine::Component {
 public:
  static constexpr SingleInstance<Booster> instance{};

  // The level from which each booster is offered.
  static constexpr int kSingleLevel = 7;
  static constexpr int kRowLevel = 12;
  static constexpr int kColumnLevel = 15;
  static constexpr int kRainbowLevel = 18;
  static constexpr int kOvenLevel = 25;

  engine::Ref<Board> board;
  engine::Ref<engine::GameObject> singleBooster;
  engine::Ref<engine::GameObject> rowBooster;
  engine::Ref<engine::GameObject> columnBooster;
  engine::Ref<engine::GameObject> rainbowBooster;
  engine::Ref<engine::GameObject> ovenBooster;
  engine::Ref<engine::GameObject> singleActive;
  engine::Ref<engine::GameObject> rowActive;
  engine::Ref<engine::GameObject> columnActive;
  engine::Ref<engine::GameObject> rainbowActive;
  engine::Ref<engine::GameObject> ovenActive;
  engine::Ref<engine::GameObject> singleLock;
  engine::Ref<engine::GameObject> rowLock;
  engine::Ref<engine::GameObject> columnLock;
  engine::Ref<engine::GameObject> rainbowLock;
  engine::Ref<engine::GameObject> ovenLock;
  engine::Ref<engine::GameObject> singleAmount;
  engine::Ref<engine::GameObject> rowAmount;
  engine::Ref<engine::GameObject> columnAmount;
  engine::Ref<engine::GameObject> rainbowAmount;
  engine::Ref<engine::GameObject> ovenAmount;
  engine::Ref<PopupOpener> singleBoosterPopup;
  engine::Ref<PopupOpener> rowBoosterPopup;
  engine::Ref<PopupOpener> columnBoosterPopup;
  engine::Ref<PopupOpener> rainbowBoosterPopup;
  engine::Ref<PopupOpener> ovenBoosterPopup;

  void Awake() override;
  void Start() override;

  void SingleBoosterClick();
  void RowBoosterClick();
  void ColumnBoosterClick();
  void RainbowBoosterClick();
  void OvenBoosterClick();

  // Arms `check`; also how a purchase hands over the booster just bought.
  void ActiveBooster(BOOSTER_TYPE check);
  // The board has put `check` away: its marker goes and the other buttons take presses again.
  void CancelBooster(BOOSTER_TYPE check);
  void ShowPopup(BOOSTER_TYPE check);
  // The board has used `used` up: disarmed, and one fewer in stock.
  void Spent(BOOSTER_TYPE used);
  // Every stock label shows the stock as it is saved now.
  void ShowAmounts();

  // The stock of an in-level booster; 0 for any other type.
  [[nodiscard]] static int Stock(BOOSTER_TYPE check);
  // One of `used` leaves the saved stock (none below zero); with no bar on screen too.
  static void TakeFromStock(BOOSTER_TYPE used);
  // The level from which `check` is offered; 0 for a type the bar does not carry.
  [[nodiscard]] static int UnlockLevel(BOOSTER_TYPE check);
  // The button of `check`; nullptr for a type the bar does not carry.
  [[nodiscard]] engine::GameObject* ButtonOf(BOOSTER_TYPE check);

 private:
  struct Slot {
    engine::Ref<engine::GameObject>* button;
    engine::Ref<engine::GameObject>* active;
    engine::Ref<engine::GameObject>* lock;
    engine::Ref<engine::GameObject>* amount;
    engine::Ref<PopupOpener>* popup;
  };
  [[nodiscard]] Slot SlotOf(BOOSTER_TYPE check);
  void Press(BOOSTER_TYPE check);
  // The buttons other than `check`'s take presses again, or stop taking them.
  void SetOthersInteractable(BOOSTER_TYPE check, bool interactable);
};
