#include "screens/Help.h"

#include "board/Board.h"
#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/UIElement.h"
#include "match/LegalMoves.h"
#include "match/TutorialGates.h"
#include "progress/GameData.h"
#include "screens/Booster.h"
#include "screens/HelpPopup.h"
#include "screens/Popup.h"
#include "screens/TutorialScript.h"
#include "screens/UILevelPopup.h"

namespace {

// A level below the highest opened one has been played through: a replay teaches nothing.
[[nodiscard]] bool PlayedThrough(int level) { return GameData::instance && level < GameData::instance->GetOpendedLevel(); }

// Whether the taught swap still lines up a run on the board as it stands; cascades of earlier
// steps can carry its pieces away.
[[nodiscard]] bool StillTeachable(const TutorialGate& gate) {
  const Board* board = Board::Instance;
  if (!board || board->columns() <= 0) return false;
  const int i = gate.cellA / board->columns();
  const int j = gate.cellA % board->columns();
  for (const SwapMove& move : LegalMoves(*board))
    if (move.i == i && move.j == j && move.direction == gate.directionA) return true;
  return false;
}

[[nodiscard]] bool Shown(BOOSTER_TYPE booster) {
  return engine::Engine::Get().prefs().GetInt(BoosterStepShownKey(booster), 0) != 0;
}

// The slot of the open level popup that takes `booster`; nullptr when no such popup is up.
[[nodiscard]] engine::GameObject* SlotOf(BOOSTER_TYPE booster) {
  auto* popup = dynamic_cast<UILevelPopup*>(Popup::FindOpen("LevelPopup(Clone)"));
  if (!popup) return nullptr;
  const engine::Ref<engine::GameObject>* pictures[] = {&popup->booster1, &popup->booster2, &popup->booster3};
  const int slot = static_cast<int>(booster) - static_cast<int>(BOOSTER_TYPE::BEGIN_FIVE_MOVES);
  if (slot < 0 || slot > 2 || !*pictures[slot]) return nullptr;
  return pictures[slot]->Get()->parent();
}

[[nodiscard]] bool Over(const engine::GameObject* object, engine::Vec2 screen) {
  const auto* element = object ? object->GetComponent<engine::UIElement>() : nullptr;
  if (!element || !object->activeInHierarchy()) return false;
  const engine::Rect r = element->ScreenRect();
  return screen.x >= r.x && screen.x <= r.x + r.w && screen.y >= r.y && screen.y <= r.y + r.h;
}

}  // namespace

void Help::SwallowTouch(bool swallowed) {
  if (Configure::instance) Configure::instance->touchIsSwallowed = swallowed;
}

// A finger may be down as one screen goes and the next comes: the new screen starts unblocked.
void Help::Awake() {
  instance.Claim(this, InstanceScope::SCREEN);
  SwallowTouch(false);
}

void Help::OnDestroy() { SwallowTouch(false); }

void Help::Start() {
  if (onMap) return;
  const int level = Level();
  if (TutorialScript(level).empty()) {
    const BOOSTER_TYPE brought = BoosterIntroducedAt(level);
    if (brought != BOOSTER_TYPE::NONE && !Shown(brought) && !PlayedThrough(level)) {
      pointing = brought;
      help = true;
      return;
    }
  }
  if (TutorialScript(level).empty() || PlayedThrough(level)) {
    // The turn loop starts the hints itself when no tutorial runs.
    End(false);
    return;
  }
  help = true;
}

// Before the board's own input (this object is made first): a press on a step's mask or buttons
// is taken here, so the board never sees it.
void Help::Update() {
  if (pointing != BOOSTER_TYPE::NONE) {
    FollowPointer();
    return;
  }
  HelpPopup* popup = current ? current->GetComponent<HelpPopup>() : nullptr;
  if (popup && current->activeSelf()) popup->HandlePointer();
  // Whatever the overlay saw, a lifted finger never leaves the board blocked.
  if (engine::Input::PointerUp()) SwallowTouch(false);
}

int Help::Level() const { return LevelLoader::instance ? LevelLoader::instance->level : 0; }

void Help::Show() {
  if (!help) return;
  const int level = Level();
  if (PlayedThrough(level)) {
    SelfDisactive();
    return;
  }
  if (pointing != BOOSTER_TYPE::NONE) {
    // Once shown, the step's time is over when the board next asks: the player has played on.
    Booster* bar = Booster::instance;
    if (step > 0 || !bar) {
      SelfDisactive();
      return;
    }
    ShowPointer(bar->ButtonOf(pointing));
    return;
  }
  const int count = static_cast<int>(TutorialScript(level).size());
  if (step >= count) {
    // The last step was shown and the player has played on past it.
    SelfDisactive();
    return;
  }
  const int next = step + 1;
  if (const TutorialGate* gate = FindTutorialGate(level, next); gate && !StillTeachable(*gate)) {
    SelfDisactive();
    return;
  }
  ShowStep(next);
}

void Help::ShowStep(int next) {
  const int level = Level();
  if (engine::GameObject* shown = current.Get()) engine::Destroy(shown);
  engine::GameObject* overlay = engine::Instantiate(TutorialOverlayPath(level, next), gameObject());
  step = next;
  if (!overlay) {
    current.Reset();
    return;
  }
  overlay->name = TutorialOverlayName(level, next);
  overlay->localScale = {1, 1, 1};
  current = overlay;
  if (HelpPopup* popup = overlay->GetComponent<HelpPopup>()) popup->Begin(level, next);
}

void Help::ShowOnMap() {
  if (!onMap || !help) return;
  const int level = Level();
  const BOOSTER_TYPE brought = BeginBoosterIntroducedAt(level);
  if (brought == BOOSTER_TYPE::NONE || Shown(brought) || PlayedThrough(level)) return;
  engine::GameObject* slot = SlotOf(brought);
  if (!slot) return;
  pointing = brought;
  gameObject()->SetActive(true);
  ShowPointer(slot);
}

void Help::ShowPointer(engine::GameObject* target) {
  if (!target) {
    SelfDisactive();
    return;
  }
  if (engine::GameObject* shown = current.Get()) engine::Destroy(shown);
  engine::GameObject* overlay = engine::Instantiate(BoosterStepPath(pointing), gameObject());
  step = 1;
  engine::Prefs& prefs = engine::Engine::Get().prefs();
  prefs.SetInt(BoosterStepShownKey(pointing), 1);
  prefs.Save();
  if (!overlay) {
    current.Reset();
    return;
  }
  overlay->name = BoosterStepName(pointing);
  overlay->localScale = {1, 1, 1};
  current = overlay;
  if (HelpPopup* popup = overlay->GetComponent<HelpPopup>()) popup->BeginPointer(target);
}

void Help::FollowPointer() {
  engine::GameObject* shown = current.Get();
  if (!help || !shown) return;
  HelpPopup* popup = shown->GetComponent<HelpPopup>();
  engine::GameObject* target = popup ? popup->target.Get() : nullptr;
  // On the map the step lives only as long as the popup whose slot it points at.
  if (onMap && !SlotOf(pointing)) {
    End(false);
    return;
  }
  // Armed: the booster is the player's now; its first use hides the step.
  if (const Board* board = Board::Instance; board && step == 1 && board->booster == pointing) step = 2;
  if (engine::Input::PointerDown() && !Over(target, engine::Input::PointerPosition())) SelfDisactive();
}

void Help::Hide() {
  if (engine::GameObject* shown = current.Get()) shown->SetActive(false);
  SwallowTouch(false);
}

void Help::HideOnSwapBack() {
  if (!help) return;
  if (engine::GameObject* shown = current.Get()) shown->SetActive(true);
}

void Help::SelfDisactive() { End(true); }

bool Help::StepOnShow() {
  const Help* shown = instance;
  return shown && shown->help && shown->current;
}

void Help::End(bool restartHint) {
  help = false;
  pointing = BOOSTER_TYPE::NONE;
  SwallowTouch(false);
  if (engine::GameObject* shown = current.Get()) engine::Destroy(shown);
  current.Reset();
  gameObject()->SetActive(false);
  if (restartHint && Board::Instance) Board::Instance->Hint();
}

bool Help::AllowsSwap(int cell, SWAP_DIRECTION direction) const {
  if (!help || step <= 0) return true;
  const std::vector<TutorialStep>& script = TutorialScript(Level());
  if (step > static_cast<int>(script.size())) return true;
  switch (script[static_cast<std::size_t>(step - 1)].kind) {
    case TutorialStepKind::OPEN:
    case TutorialStepKind::POINT: return true;
    case TutorialStepKind::COVER: return false;
    case TutorialStepKind::GATE: break;
  }
  const TutorialGate* gate = FindTutorialGate(Level(), step);
  if (!gate) return false;
  return (cell == gate->cellA && direction == gate->directionA) || (cell == gate->cellB && direction == gate->directionB);
}
