/*
 * Fills the level popup from the level already in LevelLoader and handles taps on its booster
 * slots and play button. SlotOf maps a slot number to that slot's widgets, stock and Configure
 * flag, so drawing and tapping share one code path for the three boosters. Open clears the flags
 * before drawing the slots, BeginBoosterClick flips them, and they stay in Configure when play
 * begins. PlayButtonClick takes a life only once the change of screen is accepted.
 */
#include "screens/UILevelPopup.h"

#include <string>

#include "audio/AudioManager.h"
#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "progress/GameData.h"
#include "progress/Life.h"
#include "progress/Lives.h"
#include "screens/Help.h"
#include "screens/MapScene.h"
#include "screens/PopupOpener.h"
#include "screens/SceneFlow.h"

namespace {

void SetLabel(const engine::Ref<engine::GameObject>& object, const std::string& value) {
  if (!object) return;
  if (auto* text = object->GetComponent<engine::Text>()) text->text = value;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A play costs one life, taken on the lives display so that it shows the countdown at once.
void SpendLife() {
  // Without a LifeBar object, or a Life component on it, the life is spent directly, so the play
  // is charged either way.
  engine::GameObject* bar = engine::Engine::Get().Find("LifeBar");
  if (Life* display = bar ? bar->GetComponent<Life>() : nullptr)
    display->ReduceLife(1);
  else
    Lives::Spend(*Configure::instance);
}

}  // namespace

// One booster's data, gathered for a single call. The pointers lead into the popup and Configure,
// so writes through them last; `stock` and `unlockLevel` are copies, which is why each call builds
// a new Slot instead of keeping one.
struct UILevelPopup::Slot {
  bool* avaialbe;
  bool* selected;  // in Configure, where the level start reads it
  int stock;
  int unlockLevel;
  engine::Ref<engine::GameObject>* tick;
  engine::Ref<engine::GameObject>* add;
  engine::Ref<engine::GameObject>* number;
  engine::Ref<engine::GameObject>* booster;
  engine::Ref<engine::GameObject>* locked;
  engine::Ref<engine::GameObject>* lockedText;
  engine::Ref<PopupOpener>* purchase;
};

UILevelPopup::Slot UILevelPopup::SlotOf(int booster) {
  Configure& c = *Configure::instance;
  const GameData& data = *GameData::instance;
  switch (booster) {
    case 1:
      return {&avaialbe1, &c.beginFiveMoves, data.beginFiveMoves, c.beginFiveMovesLevel, &tick1, &add1, &number1,
              &booster1, &locked1, &lockedText1, &beginBooster1Popup};
    case 2:
      return {&avaialbe2, &c.beginRainbow, data.beginRainbow, c.beginRainbowLevel, &tick2, &add2, &number2,
              &booster2, &locked2, &lockedText2, &beginBooster2Popup};
    // Any number other than 1 or 2 lands on slot 3, so callers check the range: ShowSlot is called
    // with 1 to 3 and BeginBoosterClick turns the rest away.
    default:
      return {&avaialbe3, &c.beginBombBreaker, data.beginBombBreaker, c.beginBombBreakerLevel, &tick3, &add3,
              &number3, &booster3, &locked3, &lockedText3, &beginBooster3Popup};
  }
}

void UILevelPopup::Open() {
  const LevelLoader& loaded = *LevelLoader::instance;
  const int level = loaded.level;
  SetLabel(levelText, "LEVEL " + std::to_string(level));

  Configure& configure = *Configure::instance;
  // Each opening starts with nothing selected, which matches the ticks ShowSlot hides below.
  configure.beginFiveMoves = false;
  configure.beginRainbow = false;
  configure.beginBombBreaker = false;

  const int s = GameData::instance->GetLevelStar(level);
  // Two stars light star1 and star2; a result outside 1 to 3 lights none.
  Show(star1, s >= 1 && s <= 3);
  Show(star2, s >= 2 && s <= 3);
  Show(star3, s == 3);

  // A level without a cake shows no picture rather than an empty frame.
  if (loaded.cake >= 1 && cake && spriteForPath)
    if (auto* image = cake->GetComponent<engine::Image>()) {
      // Cake 7 asks for "cake_7_4"; if no picture is found for it, the empty sprite hides the
      // object.
      image->sprite = spriteForPath(Configure::Cake("cake_" + std::to_string(loaded.cake) + "_4"));
      cake->SetActive(!image->sprite.empty());
    }
  SetLabel(targetText, loaded.targetText);

  for (int booster = 1; booster <= 3; ++booster) ShowSlot(booster);
}

void UILevelPopup::ShowSlot(int booster) {
  const Slot slot = SlotOf(booster);
  const int level = LevelLoader::instance->level;
  *slot.avaialbe = level >= slot.unlockLevel;
  // The unlock level itself counts as unlocked: with unlockLevel 10, level 10 offers the booster
  // and level 9 shows the lock.
  if (*slot.avaialbe) {
    // A stock below 1 reads as 0 and brings up the add sign in its place beside the number.
    SetLabel(*slot.number, std::to_string(slot.stock >= 1 ? slot.stock : 0));
    Show(*slot.add, slot.stock < 1);
    Show(*slot.tick, false);
    return;
  }
  SetLabel(*slot.number, "0");
  // Hiding the parent takes away the number together with whatever else sits under it.
  if (*slot.number && (*slot.number)->parent()) (*slot.number)->parent()->SetActive(false);
  Show(*slot.add, false);
  Show(*slot.tick, false);
  Show(*slot.booster, false);
  Show(*slot.locked, true);
  SetLabel(*slot.lockedText, "LEVEL " + std::to_string(slot.unlockLevel));
}

bool UILevelPopup::BoosterSelected(int booster) {
  const Configure& c = *Configure::instance;
  switch (booster) {
    case 1: return c.beginFiveMoves;
    case 2: return c.beginRainbow;
    case 3: return c.beginBombBreaker;
    default: return false;
  }
}

void UILevelPopup::BeginBoosterClick(int booster) {
  // The range check has to come before SlotOf, which would take a 0 or a 4 for slot 3.
  if (booster < 1 || booster > 3 || spent() || closing()) return;
  const Slot slot = SlotOf(booster);
  if (!*slot.avaialbe) return;
  // The step that brings this slot in has done its work.
  if (Help* help = Help::instance; help && help->step == 1 &&
                                   help->pointing == static_cast<BOOSTER_TYPE>(static_cast<int>(BOOSTER_TYPE::BEGIN_FIVE_MOVES) + booster - 1))
    help->SelfDisactive();
  ButtonClickAudio();
  // The stock was read at this tap. With none left the tap leads to the purchase popup and the
  // selection stays as it was.
  if (slot.stock < 1) {
    if (*slot.purchase) (*slot.purchase)->OpenPopupOnce();
    return;
  }
  *slot.selected = !*slot.selected;
  // Tick and number trade places. Selecting only sets the flag; the stock is not reduced here.
  Show(*slot.tick, *slot.selected);
  Show(*slot.number, !*slot.selected);
}

void UILevelPopup::PlayButtonClick() {
  ButtonClickAudio();
  MapScene* map = MapScene::Instance;
  if (spent() || closing() || (map && map->leaving())) return;
  // Checked before Spend, so a player without lives is sent to the map's life button and this
  // popup can still be played from afterwards.
  if (Configure::instance->life < 1) {
    if (map) map->LifeButtonClick();
    return;
  }
  // One play per popup: a second tap before the screen changes spends no second life.
  if (!GoToLevel(LevelLoader::instance->level, map ? map->loading.Get() : nullptr) || !Spend()) return;
  // Reached only when GoToLevel accepted and Spend succeeded. A refused change of screen stops
  // before Spend is called and costs no life.
  if (map) map->Leave();
  SpendLife();
}

void UILevelPopup::ButtonClickAudio() {
  if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}
