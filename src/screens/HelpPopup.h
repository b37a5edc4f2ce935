#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "screens/TutorialScript.h"

namespace engine {
class Canvas;
class GameObject;
}

// One tutorial step on show: a mask over the board with the taught swap's cells left open, a
// panel with the step's words and its next and skip buttons, and an arrow on the cell to drag;
// or, for a pointing step, only the arrow on a button and the words beside it. The builder of
// each step's art hands it the parts below; a step may lack any of them.
class HelpPopup : public engine::Component {
 public:
  engine::Ref<engine::GameObject> arrow;
  engine::Ref<engine::GameObject> arrowAnchor;  // placed on the cell; the arrow dips inside it
  engine::Ref<engine::GameObject> maskTop;
  engine::Ref<engine::GameObject> maskBottom;
  engine::Ref<engine::GameObject> maskLeft;
  engine::Ref<engine::GameObject> maskRight;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> nextButton;
  engine::Ref<engine::GameObject> skipButton;
  // What a pointing step points at.
  engine::Ref<engine::GameObject> target;

  // Called once the step is named and placed under its Help.
  void Begin(int level, int step);
  // The same for a pointing step on `on`: the step follows it wherever the layout puts it.
  void BeginPointer(engine::GameObject* on);
  // Reads this frame's press and release; called by Help before the board reads them.
  void HandlePointer();

  void NextButtonDown();
  void NextButtonUp();
  void SkipButtonDown();
  void SkipButtonUp();
  void MaskDown();
  void MaskUp();

  // The board may move or the window turn: the mask and arrow follow the cells every frame.
  void LateUpdate() override;

 private:
  enum class Part { NONE, NEXT, SKIP, MASK };
  [[nodiscard]] Part PartAt(engine::Vec2 screen) const;
  [[nodiscard]] static bool Over(const engine::Ref<engine::GameObject>& part, engine::Vec2 screen);
  void PlacePointer(const engine::Canvas& canvas);

  TutorialStepKind kind_ = TutorialStepKind::OPEN;
  int level_ = 0;
  int step_ = 0;
  Part pressed_ = Part::NONE;
  float dip_ = 0;  // how far along its dip the arrow is, 0 to 1
};
