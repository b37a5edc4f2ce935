#pragma once

#include "content/Enums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"

namespace engine {
class GameObject;
}

// The tutorial of the first levels, one per screen that has one: it shows the steps of the
// level's script in turn, only on the player's first visit of the level. The swap gate and the
// board's input read it; with no Help on the screen there is no tutorial and no gate. On a level
// that brings in a booster it points once at the booster's button (on the map, at its slot of
// the level popup): the board stays open, and the first tap anywhere else ends the step.
class Help : public engine::Component {
 public:
  static constexpr SingleInstance<Help> instance{};

  int step = 0;  // 0 none shown yet, else the step last shown
  engine::Ref<engine::GameObject> current;
  bool help = false;  // the tutorial is running on this screen
  bool onMap = false;
  // The booster this screen's pointing step brings in; NONE when it has none.
  BOOSTER_TYPE pointing = BOOSTER_TYPE::NONE;

  // Shows the next step, or ends the tutorial when there is none or the taught swap was spoilt.
  void Show();
  // Hides the step on show, as a swap starts or a booster is used.
  void Hide();
  // A swap without a match is gliding back: the step it hid comes back.
  void HideOnSwapBack();
  // Ends the tutorial on this screen and gives the player hints again.
  void SelfDisactive();
  // On the map: points at the slot of the level popup that opens at this level, once.
  void ShowOnMap();

  // A step of the tutorial on this screen is up (one hidden while its swap plays included): it
  // holds the screen like a dialog, which the back key and the interstitials leave alone.
  [[nodiscard]] static bool StepOnShow();

  // Whether the step on show lets the piece of `cell` be swapped towards `direction`.
  [[nodiscard]] bool AllowsSwap(int cell, SWAP_DIRECTION direction) const;
  // The player's finger is on a step's mask or buttons: the board ignores it until it lifts.
  static void SwallowTouch(bool swallowed);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowStep(int next);
  // The pointing step on `target` (the booster's button or slot), remembered as shown.
  void ShowPointer(engine::GameObject* target);
  // A press ends the pointing step unless it lands on what the step points at.
  void FollowPointer();
  void End(bool restartHint);
  [[nodiscard]] int Level() const;
};
