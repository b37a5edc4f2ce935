/*
 * Settles the look of one map button in Start from the highest opened level and the saved stars,
 * and answers taps on it later. Start leaves its verdict in `status` and `comingSoon`, and
 * LevelClick relies on both. A tap that gets through points the shared LevelLoader at this level,
 * loads it, then opens the popup, which reads the level back from that same loader. The help step
 * follows on a routine of its own.
 */
#include "screens/UILevel.h"

#include "audio/AudioManager.h"
#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "progress/GameData.h"
#include "screens/Help.h"
#include "screens/MapScene.h"
#include "screens/PopupOpener.h"
#include "screens/SceneFlow.h"

namespace {

// The marker floats this far above the current level's button and bobs this much, reference units.
constexpr float kMarkerAbove = 96;
constexpr float kMarkerBob = 18;

void SetSprite(engine::GameObject* object, const std::string& sprite) {
  if (!object) return;
  if (auto* image = object->GetComponent<engine::Image>()) image->sprite = sprite;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void UILevel::Start() {
  level = gameObject()->siblingIndex();
  if (number)
    if (auto* text = number->GetComponent<engine::Text>()) text->text = std::to_string(level);
  comingSoon = !LevelShips(level);

  const int opened = GameData::instance->openedLevel;
  auto* clickable = button ? button->GetComponent<engine::AnimatedButton>() : nullptr;
  // With openedLevel at 12, button 12 is current, 11 is opened and 13 is locked.
  if (level == opened) {
    status = MAP_LEVEL_STATUS::CURRENT;
    SetSprite(background.Get(), playingBackgroundSprite);
    // Below maxLevel the current button's star sprites stay as they were; only on the last level
    // are the saved stars drawn here.
    if (level == Configure::instance->maxLevel) ShowStars();
    if (engine::GameObject* person = engine::Engine::Get().Find("Person")) {
      person->SetParent(gameObject()->parent());
      person->localPosition = gameObject()->localPosition + engine::Vec3{0, kMarkerAbove, 0};
      // Counts from the position just set, so the marker swings between 96 and 114 units above the
      // button.
      engine::Tweens::MoveBy(person, {0, kMarkerBob, 0},
                             {.time = 1, .ease = engine::Ease::LINEAR, .loop = engine::LoopType::PING_PONG, .local = true});
    }
  } else if (level < opened) {
    status = MAP_LEVEL_STATUS::OPENED;
    SetSprite(background.Get(), openedBackgroundSprite);
    ShowStars();
  } else {
    status = MAP_LEVEL_STATUS::LOCKED;
    SetSprite(background.Get(), currentBackgroundSprite);
    Show(lockedBackgroundSprite, true);
    if (clickable) clickable->interactable = false;
    Show(number, false);
    Show(star1, false);
    Show(star2, false);
    Show(star3, false);
  }
  // Runs after the branches above to override their look. `status` keeps its value, so a coming
  // soon level can still be CURRENT, which is why LevelClick tests `comingSoon` as well.
  if (comingSoon) {
    // Nothing to play yet: no number, no lock, no stars, only the sign.
    SetSprite(background.Get(), comingSoonBackgroundSprite);
    Show(lockedBackgroundSprite, false);
    Show(comingSoonSign, true);
    Show(number, false);
    Show(star1, false);
    Show(star2, false);
    Show(star3, false);
    if (clickable) clickable->interactable = false;
  }
}

void UILevel::ShowStars() {
  const int s = GameData::instance->GetLevelStar(level);
  // A result outside 1 to 3, such as 0, leaves the star sprites untouched.
  if (s < 1 || s > 3) return;
  engine::GameObject* stars[3] = {star1.Get(), star2.Get(), star3.Get()};
  for (int k = 0; k < 3; ++k) SetSprite(stars[k], k < s ? starGoldSprite : starGreySprite);
}

void UILevel::LevelClick() {
  if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
  if (status == MAP_LEVEL_STATUS::LOCKED || comingSoon) return;
  if (MapScene* map = MapScene::Instance; map && map->leaving()) return;
  // Another level's popup is up (a second button's tap raced this one, or the map's own
  // opening): its level stays the loaded one.
  if (levelPopup && levelPopup->HasOpen()) return;
  LevelLoader& loader = *LevelLoader::instance;
  // LoadLevel is not given a number, so the loader's own level is set first and put back if the
  // load fails.
  const int previous = loader.level;
  loader.level = level;
  if (!loader.LoadLevel(false)) {
    loader.level = previous;
    return;
  }
  if (levelPopup) levelPopup->OpenPopupOnce();
  ShowHelp(level);
}

void UILevel::ShowHelp(int shown) { StartRoutine(StartShowHelp(shown)); }

engine::Routine UILevel::StartShowHelp(int /*level*/) {
  // Help is looked up after the wait, so the instance used is the one present at that moment.
  co_await engine::Seconds(0.5);
  if (Help* help = Help::instance) {
    help->help = true;
    help->ShowOnMap();
  }
}
