/*
 * Carries out what the board reports and answers what it asks while a level is played. Notices
 * arrive as plain values (a score, a slot, a popup kind, a booster type) and are passed on to the
 * header, the target panel, the audio, the popups, the tutorial or the saved progress. Those parts
 * are reached through the port's own references or through global instances, and in most handlers
 * a missing one turns the call into a no-op. Popups are opened through their openers but found
 * again by object name, so the two switches over the popup kind must stay in step.
 */
#include "screens/PlayScreenPort.h"

#include <string>

#include "audio/AudioManager.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Render.h"
#include "engine/UIElement.h"
#include "progress/GameData.h"
#include "progress/UIBoosterPopup.h"
#include "screens/Booster.h"
#include "screens/Help.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "screens/SceneFlow.h"
#include "screens/UISettings.h"
#include "screens/UISettingsPopup.h"
#include "screens/UITarget.h"
#include "screens/UITop.h"

namespace {

// The names under which opened popups are looked up, "(Clone)" suffix included. They must match
// the live objects exactly, odd spellings too, or closing and open checks miss the popup.
[[nodiscard]] const char* NameOf(BoardPopup popup) {
  switch (popup) {
    case BoardPopup::TARGET: return "TargetPopup(Clone)";
    case BoardPopup::PLUS_5_MOVES: return "Plus5MovesPopup(Clone)";
    case BoardPopup::COMPLETED: return "CompletedPopup(Clone)";
    case BoardPopup::WIN: return "WinPopup(Clone)";
    case BoardPopup::LOSE: return "LosePopup(Clone)";
    case BoardPopup::NO_MATCHES: return "NoMatchesdPopup(Clone)";
    case BoardPopup::AMAZING: return "AmazingPopup(Clone)";
    case BoardPopup::EXCELLENT: return "ExcellentPopup(Clone)";
    case BoardPopup::GREAT: return "GreatPopup(Clone)";
  }
  return "";
}

// Closes the popup open under `name`; one that is not open (or already closing) is not closed
// again, so the next back press reaches the next popup.
Popup* CloseOpen(const char* name) {
  Popup* popup = Popup::FindOpen(name);
  if (popup) popup->Close();
  return popup;
}

// Where an object shows in the world: a UI element's screen centre through the main camera,
// else its own position.
[[nodiscard]] engine::Vec3 ShownWorldPosition(const engine::GameObject& object) {
  // The conversion needs the element, its canvas and a main camera; if one is missing, the raw
  // position is returned. A rect with x 100 and w 40 gives screen x 120. The depth is then set to
  // zero, so the point lies in the plane z = 0 whatever the camera's own depth.
  const auto* element = object.GetComponent<engine::UIElement>();
  engine::Camera* camera = engine::Camera::main();
  if (!element || !camera || !element->canvas()) return object.position();
  const engine::Rect rect = element->ScreenRect();
  engine::Vec3 world = camera->ScreenToWorldPoint({rect.x + rect.w / 2, rect.y + rect.h / 2});
  world.z = 0;
  return world;
}

// Splits boosters used during the level, whose stock the booster bar handles, from the ones chosen
// before it starts, which BoosterSpent counts down itself.
[[nodiscard]] bool InLevelBooster(BOOSTER_TYPE type) {
  return type == BOOSTER_TYPE::SINGLE_BREAKER || type == BOOSTER_TYPE::ROW_BREAKER ||
         type == BOOSTER_TYPE::COLUMN_BREAKER || type == BOOSTER_TYPE::RAINBOW_BREAKER ||
         type == BOOSTER_TYPE::OVEN_BREAKER;
}

}  // namespace

// The cast yields nullptr when the board runs on another kind of port, so callers have to check
// the result.
PlayScreenPort* PlayScreenPort::Of(Board& board) { return dynamic_cast<PlayScreenPort*>(&board.port()); }

engine::Ref<PopupOpener> PlayScreenPort::OpenerOf(BoardPopup popup) const {
  switch (popup) {
    case BoardPopup::TARGET: return targetPopup;
    case BoardPopup::PLUS_5_MOVES: return plus5MovesPopup;
    case BoardPopup::COMPLETED: return completedPopup;
    case BoardPopup::WIN: return winPopup;
    case BoardPopup::LOSE: return losePopup;
    case BoardPopup::NO_MATCHES: return noMatchesPopup;
    case BoardPopup::AMAZING: return amazingPopup;
    case BoardPopup::EXCELLENT: return excellentPopup;
    case BoardPopup::GREAT: return greatPopup;
  }
  // Reached only by a value outside the cases above; the empty reference makes OpenPopup do
  // nothing.
  return {};
}

void PlayScreenPort::ScoreChanged(std::int64_t score) {
  if (!UITop) return;
  UITop->UpdateProgressBar(score);
  UITop->UpdateScoreAmount(score);
}

void PlayScreenPort::MovesChanged(bool effect) {
  if (UITop) UITop->DecreaseMoves(effect);
}

void PlayScreenPort::TargetCounted(int slot) {
  if (UITarget) UITarget->UpdateTargetAmount(slot);
}

void PlayScreenPort::Sound(std::string_view clip) {
  if (AudioManager::instance) AudioManager::instance->PlaySingleSound(clip);
}

void PlayScreenPort::OpenPopup(BoardPopup popup) {
  if (const engine::Ref<PopupOpener> opener = OpenerOf(popup)) opener->OpenPopup();
}

void PlayScreenPort::ClosePopup(BoardPopup popup) {
  // The no-moves notice is closed as found, even while it closes already.
  if (popup == BoardPopup::NO_MATCHES) {
    if (engine::GameObject* open = engine::Engine::Get().Find(NameOf(popup)))
      if (Popup* component = open->GetComponent<Popup>()) component->Close();
    return;
  }
  CloseOpen(NameOf(popup));
}

// Asks for the object by name, not through Popup::FindOpen as CloseOpen does, so a popup still
// playing its closing counts as open until its object can no longer be found.
bool PlayScreenPort::PopupOpen(BoardPopup popup) { return engine::Engine::Get().Find(NameOf(popup)) != nullptr; }

void PlayScreenPort::SaveLevelInfo(int level, std::int64_t score, int star) {
  GameData* data = GameData::instance;
  if (!data) return;
  // One save for the record, the next level and the bonus, so no crash keeps one without the others.
  data->SaveTogether([&] {
    // The board's 64-bit score is narrowed to int here, held at the limit instead of wrapping
    // round.
    data->SaveLevelStatistics(level, engine::SaturatedInt(score), star);
    if (level == data->openedLevel && data->openedLevel < Configure::instance->maxLevel)
      data->SaveOpendedLevel(data->openedLevel + 1);
    const Configure& configure = *Configure::instance;
    // Indexed directly by the star count, with a filler at 0. The range check on the next line
    // keeps the index inside the array: 2 stars add bonus2Star, while 0 or 4 add nothing. The
    // bonus depends on the stars alone, not on whether the level was new.
    const int bonus[4] = {0, configure.bonus1Star, configure.bonus2Star, configure.bonus3Star};
    if (star >= 1 && star <= 3) data->SavePlayerCoin(engine::SaturatingAdd(data->playerCoin, bonus[star]));
  });
}

void PlayScreenPort::BoosterSpent(BOOSTER_TYPE type) {
  if (InLevelBooster(type)) {
    // The bar keeps its labels and markers in step; a board without one still spends.
    if (Booster::instance)
      Booster::instance->Spent(type);
    else
      Booster::TakeFromStock(type);
    return;
  }
  GameData* data = GameData::instance;
  if (!data) return;
  switch (type) {
    // The floor of zero keeps the stock from going negative: 3 becomes 2, and 0 stays 0.
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES: data->SaveBeginFiveMoves(std::max(0, data->beginFiveMoves - 1)); break;
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER: data->SaveBeginRainbow(std::max(0, data->beginRainbow - 1)); break;
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER: data->SaveBeginBombBreaker(std::max(0, data->beginBombBreaker - 1)); break;
    default: break;
  }
}

void PlayScreenPort::BoosterDisarmed(BOOSTER_TYPE type) {
  if (Booster::instance) Booster::instance->CancelBooster(type);
}

void PlayScreenPort::SwapStarted() {
  if (Help::instance) Help::instance->Hide();
}

void PlayScreenPort::SwapTurnedBack() {
  // Only a tutorial that is showing reacts to a swap that came back; a hidden one is left alone.
  if (Help::instance && Help::instance->gameObject()->activeInHierarchy()) Help::instance->HideOnSwapBack();
}

void PlayScreenPort::ShowTutorialStep() {
  if (Help::instance) Help::instance->Show();
}

void PlayScreenPort::BoosterFired(BOOSTER_TYPE type) {
  // The step of the level that brings a booster ends once the booster has been used.
  if (!Help::instance || Help::instance->step != 2 || !LevelLoader::instance) return;
  // The oven breaker counts only on its own level. Any other type counts on each of the four
  // remaining booster levels, so a row breaker fired on kSingleLevel ends the step as well.
  const int level = LevelLoader::instance->level;
  const bool taught = type == BOOSTER_TYPE::OVEN_BREAKER
                          ? level == Booster::kOvenLevel
                          : level == Booster::kSingleLevel || level == Booster::kRowLevel ||
                                level == Booster::kColumnLevel || level == Booster::kRainbowLevel;
  if (taught) Help::instance->Hide();
}

void PlayScreenPort::BackPressed() {
  // A screen change under way owns the back key until the new screen is up.
  if (SceneChangeRunning()) return;
  // One press deals with one layer at most: the shop first, then a booster popup, then the
  // settings popup, and only with none of them open does the press open the settings.
  if (CloseOpen("ShopPopupPlay(Clone)")) return;
  for (const char* name : {"SingleBoosterPopup(Clone)", "RowBoosterPopup(Clone)", "ColumnBoosterPopup(Clone)",
                           "RainbowBoosterPopup(Clone)", "OvenBoosterPopup(Clone)"}) {
    if (Popup* popup = CloseOpen(name)) {
      // The popup is still used after Close, so this relies on its object outliving that call. The
      // booster popup's own close handler runs as well, as if its button had been tapped.
      if (auto* booster = popup->gameObject()->GetComponent<UIBoosterPopup>()) booster->CloseButtonClick();
      return;
    }
  }
  if (Popup* popup = CloseOpen("SettingsPopup(Clone)")) {
    if (auto* settings = popup->gameObject()->GetComponent<UISettingsPopup>()) settings->CloseButtonClick();
    return;
  }
  // A tutorial step is answered by its own buttons; under it the settings could not be used.
  if (Help::StepOnShow()) return;
  if (UISettings::Instance) UISettings::Instance->SettingsClick();
}

bool PlayScreenPort::Covers(engine::Vec2 screen) { return Popup::Covers(screen); }

bool PlayScreenPort::TutorialRunning() { return Help::instance && Help::instance->help; }

bool PlayScreenPort::TutorialAllowsSwap(int cell, SWAP_DIRECTION direction) {
  // With no tutorial on this screen nothing is gated.
  return !Help::instance || Help::instance->AllowsSwap(cell, direction);
}

std::optional<engine::Vec3> PlayScreenPort::TargetPosition(int slot) {
  const engine::Ref<engine::GameObject> icons[4] = {target1, target2, target3, target4};
  // Slots count from 1, so slot 3 reads index 2, target3. A slot outside 1 to 4 falls back to the
  // first icon instead of reading past the array.
  const engine::Ref<engine::GameObject>& icon = icons[slot >= 1 && slot <= 4 ? slot - 1 : 0];
  if (!icon) return std::nullopt;
  return ShownWorldPosition(*icon);
}

std::optional<engine::Vec3> PlayScreenPort::MovesPosition() {
  if (!UITop || !UITop->movesText) return std::nullopt;
  return UITop->movesText->position();
}
