/*
 * Runs the row of in-level boosters. Start shows what the level has unlocked; after that each
 * button goes through Press, which arms a booster in stock, puts an armed one away or opens the
 * purchase popup. The board holds which booster is armed, while this code keeps markers, tints and
 * labels in step through ActiveBooster, CancelBooster and Spent. Stock lives in GameData, so a
 * label is current only once ShowAmounts has run after a change.
 */
#include "screens/Booster.h"

#include <string>

#include "audio/AudioManager.h"
#include "board/Board.h"
#include "content/LevelLoader.h"
#include "engine/AnimatedButton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "progress/GameData.h"
#include "screens/Help.h"
#include "screens/PopupOpener.h"

namespace {

// Start walks this list with a fixed count of 5, so a new length has to be set there too. SlotOf
// needs a case for each entry, as the loops dereference its pointers unchecked.
constexpr BOOSTER_TYPE kBarTypes[] = {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER,
                                      BOOSTER_TYPE::COLUMN_BREAKER, BOOSTER_TYPE::RAINBOW_BREAKER,
                                      BOOSTER_TYPE::OVEN_BREAKER};

// An inert button is drawn dimmed, so the player sees which one press is left.
const engine::Color kInert{0.55f, 0.55f, 0.55f, 1};
const engine::Color kLive{1, 1, 1, 1};

void PlaySound(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlaySingleSound(clip);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Recurses so that images on child objects dim with the button. The colour is replaced, not
// multiplied: kLive turns each image plain white, whatever it had before.
void Tint(engine::GameObject* object, engine::Color color) {
  if (!object) return;
  if (auto* image = object->GetComponent<engine::Image>()) image->color = color;
  for (int k = 0; k < object->childCount(); ++k) Tint(object->GetChild(k), color);
}

// These are the template names in UIBoosterPopup's catalogue with "(Clone)" added. ShowPopup takes
// a name it cannot find for a popup that did not open, so a mismatch would release the board under
// an open popup.
[[nodiscard]] const char* PopupName(BOOSTER_TYPE check) {
  switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return "SingleBoosterPopup(Clone)";
    case BOOSTER_TYPE::ROW_BREAKER: return "RowBoosterPopup(Clone)";
    case BOOSTER_TYPE::COLUMN_BREAKER: return "ColumnBoosterPopup(Clone)";
    case BOOSTER_TYPE::RAINBOW_BREAKER: return "RainbowBoosterPopup(Clone)";
    case BOOSTER_TYPE::OVEN_BREAKER: return "OvenBoosterPopup(Clone)";
    default: return "";
  }
}

}  // namespace

void Booster::Awake() { instance.Claim(this, InstanceScope::SCREEN); }

void Booster::Start() {
  // With no loader the level counts as 0, below the lowest unlock level of 7, so all five stay
  // locked.
  const int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
  for (int k = 0; k < 5; ++k) {
    const BOOSTER_TYPE type = kBarTypes[k];
    const Slot slot = SlotOf(type);
    // At level 12 the single and row boosters show their buttons, the other three their locks, and
    // the help object moves under the row button's parent.
    const bool open = level >= UnlockLevel(type);
    Show(*slot.button, open);
    Show(*slot.lock, !open);
    Show(*slot.active, false);
    // The tutorial of the level that brings a booster points at its button.
    if (level == UnlockLevel(type) && Help::instance && *slot.button) {
      engine::GameObject* help = Help::instance->gameObject();
      help->SetParent(slot.button->Get()->parent());
    }
  }
  ShowAmounts();
}

void Booster::SingleBoosterClick() { Press(BOOSTER_TYPE::SINGLE_BREAKER); }
void Booster::RowBoosterClick() { Press(BOOSTER_TYPE::ROW_BREAKER); }
void Booster::ColumnBoosterClick() { Press(BOOSTER_TYPE::COLUMN_BREAKER); }
void Booster::RainbowBoosterClick() { Press(BOOSTER_TYPE::RAINBOW_BREAKER); }
void Booster::OvenBoosterClick() { Press(BOOSTER_TYPE::OVEN_BREAKER); }

void Booster::Press(BOOSTER_TYPE check) {
  Board* b = board.Get();
  // Not while a move or an effect is still running: the tap that fires it would land mid-cascade.
  if (!b || !b->IsIdle()) return;
  PlaySound("buttonClick");
  if (Stock(check) <= 0) {
    ShowPopup(check);
    return;
  }
  // The board's armed booster is put away whichever type was pressed; the other buttons are inert
  // by then, so normally it is the same one.
  if (b->booster != BOOSTER_TYPE::NONE)
    b->DisarmBooster();
  else
    ActiveBooster(check);
}

// Unlike Press, this does not ask whether the board is idle: after a purchase the popup still
// holds it.
void Booster::ActiveBooster(BOOSTER_TYPE check) {
  const Slot slot = SlotOf(check);
  if (!slot.button) return;
  if (Board* b = board.Get()) b->ArmBooster(check);
  Show(*slot.active, true);
  SetOthersInteractable(check, false);
  ShowAmounts();
}

void Booster::CancelBooster(BOOSTER_TYPE check) {
  const Slot slot = SlotOf(check);
  if (!slot.button) return;
  Show(*slot.active, false);
  SetOthersInteractable(check, true);
}

void Booster::ShowPopup(BOOSTER_TYPE check) {
  const Slot slot = SlotOf(check);
  Board* b = board.Get();
  if (!slot.popup || !*slot.popup || !b) return;
  // Held before the popup opens, so no move can start in between. The popup's ResumeBoard gives
  // the board back after a purchase or a close.
  b->HoldForPopup();
  (*slot.popup)->OpenPopupOnce();
  // With no popup to close, nothing would ever give the board back.
  if (!engine::Engine::Get().Find(PopupName(check))) b->ResumeAfterPopup();
}

// Saves the new total: 3 becomes 2, and at 0 nothing is written. Labels are left to the caller, as
// Spent does.
void Booster::TakeFromStock(BOOSTER_TYPE used) {
  GameData* data = GameData::instance;
  if (!data) return;
  switch (used) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
      if (data->singleBreaker > 0) data->SaveSingleBreaker(data->singleBreaker - 1);
      break;
    case BOOSTER_TYPE::ROW_BREAKER:
      if (data->rowBreaker > 0) data->SaveRowBreaker(data->rowBreaker - 1);
      break;
    case BOOSTER_TYPE::COLUMN_BREAKER:
      if (data->columnBreaker > 0) data->SaveColumnBreaker(data->columnBreaker - 1);
      break;
    case BOOSTER_TYPE::RAINBOW_BREAKER:
      if (data->rainbowBreaker > 0) data->SaveRainbowBreaker(data->rainbowBreaker - 1);
      break;
    case BOOSTER_TYPE::OVEN_BREAKER:
      if (data->ovenBreaker > 0) data->SaveOvenBreaker(data->ovenBreaker - 1);
      break;
    default:
      break;
  }
}

// The stock is lowered before ShowAmounts reads it back; the other way round the label would stay
// one too high.
void Booster::Spent(BOOSTER_TYPE used) {
  CancelBooster(used);
  TakeFromStock(used);
  ShowAmounts();
}

void Booster::ShowAmounts() {
  for (BOOSTER_TYPE type : kBarTypes) {
    const Slot slot = SlotOf(type);
    if (!*slot.amount) continue;
    if (auto* text = slot.amount->Get()->GetComponent<engine::Text>()) text->text = std::to_string(Stock(type));
  }
}

int Booster::Stock(BOOSTER_TYPE check) {
  const GameData* data = GameData::instance;
  if (!data) return 0;
  switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return data->singleBreaker;
    case BOOSTER_TYPE::ROW_BREAKER: return data->rowBreaker;
    case BOOSTER_TYPE::COLUMN_BREAKER: return data->columnBreaker;
    case BOOSTER_TYPE::RAINBOW_BREAKER: return data->rainbowBreaker;
    case BOOSTER_TYPE::OVEN_BREAKER: return data->ovenBreaker;
    default: return 0;
  }
}

// The 0 for other types means "not on the bar". Compared with a level as Start does, it would read
// as unlocked.
int Booster::UnlockLevel(BOOSTER_TYPE check) {
  switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return kSingleLevel;
    case BOOSTER_TYPE::ROW_BREAKER: return kRowLevel;
    case BOOSTER_TYPE::COLUMN_BREAKER: return kColumnLevel;
    case BOOSTER_TYPE::RAINBOW_BREAKER: return kRainbowLevel;
    case BOOSTER_TYPE::OVEN_BREAKER: return kOvenLevel;
    default: return 0;
  }
}

engine::GameObject* Booster::ButtonOf(BOOSTER_TYPE check) {
  const Slot slot = SlotOf(check);
  return slot.button ? slot.button->Get() : nullptr;
}

// The pointers lead to this object's own references, so a Slot must not outlive the bar. Two
// things can be empty: the pointer, for a type the bar does not carry, and the reference behind
// it, tested with `*slot.button`.
Booster::Slot Booster::SlotOf(BOOSTER_TYPE check) {
  switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
      return {&singleBooster, &singleActive, &singleLock, &singleAmount, &singleBoosterPopup};
    case BOOSTER_TYPE::ROW_BREAKER: return {&rowBooster, &rowActive, &rowLock, &rowAmount, &rowBoosterPopup};
    case BOOSTER_TYPE::COLUMN_BREAKER:
      return {&columnBooster, &columnActive, &columnLock, &columnAmount, &columnBoosterPopup};
    case BOOSTER_TYPE::RAINBOW_BREAKER:
      return {&rainbowBooster, &rainbowActive, &rainbowLock, &rainbowAmount, &rainbowBoosterPopup};
    case BOOSTER_TYPE::OVEN_BREAKER:
      return {&ovenBooster, &ovenActive, &ovenLock, &ovenAmount, &ovenBoosterPopup};
    default: return {nullptr, nullptr, nullptr, nullptr, nullptr};
  }
}

void Booster::SetOthersInteractable(BOOSTER_TYPE check, bool interactable) {
  for (BOOSTER_TYPE type : kBarTypes) {
    // The skipped button is left untouched, so cancelling the same type restores just the four
    // that arming made inert.
    if (type == check) continue;
    const Slot slot = SlotOf(type);
    if (!*slot.button) continue;
    if (auto* button = slot.button->Get()->GetComponent<engine::AnimatedButton>()) button->interactable = interactable;
    Tint(slot.button->Get(), interactable ? kLive : kInert);
  }
}
