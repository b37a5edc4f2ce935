#include "screens/MapScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "progress/GameData.h"
#include "screens/Help.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "screens/SceneFlow.h"
#include "screens/UILevel.h"

namespace {

// How long the map waits on arrival before it opens a requested level popup, and again before
// the tutorial looks at it.
constexpr double kAutoPopupDelay = 0.5;

// The current level counts as in sight between these margins from the bottom and the top of the
// view, in reference units.
constexpr float kInSightBottom = 200;
constexpr float kInSightTop = 250;

engine::GameObject* Find(const char* name) { return engine::Engine::Get().Find(name); }

void SetLabel(engine::GameObject* object, const std::string& value) {
  if (!object) return;
  if (auto* text = object->GetComponent<engine::Text>()) text->text = value;
}

}  // namespace

void MapScene::Awake() { Instance.Claim(this, InstanceScope::SCREEN); }

void MapScene::Start() {
  canvasHeight = ViewHeight();
  UpdateCoinAmountLabel();

  const Configure& configure = *Configure::instance;
  if (configure.autoPopup >= 1 && configure.autoPopup <= configure.maxLevel) StartRoutine(AutoPopup());

  // Only levels that can be played have stars to earn.
  const int opened = GameData::instance->openedLevel;
  int stars = 0;
  int playable = 0;
  for (int l = 1; l <= opened; ++l) {
    if (!LevelShips(l)) continue;
    stars += GameData::instance->GetLevelStar(l);
    ++playable;
  }
  SetLabel(starText.Get(), std::to_string(stars) + "/" + std::to_string(playable * 3));

  if (!scrollContent) return;
  float y = TargetPosition().y;
  const int last = LevelLoader::instance ? LevelLoader::instance->level : 0;
  if (last != 0 && levels && last > 0 && last < levels->childCount()) y = levels->GetChild(last)->localPosition.y;
  scrollContent->localPosition = {0, CentredContentY(y), 0};
}

float MapScene::CentredContentY(float buttonY) const {
  float y = canvasHeight * 0.5f - buttonY;
  // Never further than the ends of the map, so it opens at rest instead of springing back.
  if (auto* element = scrollContent ? scrollContent->GetComponent<engine::UIElement>() : nullptr)
    y = std::max(y, canvasHeight - element->RectSize().y);
  return std::min(y, 0.0f);
}

engine::Vec3 MapScene::TargetPosition() const {
  if (!levels) return {};
  // Asked every frame; the statuses stay as the map was built, so the walk is made once.
  if (const engine::GameObject* found = current_.Get())
    if (const UILevel* button = found->GetComponent<UILevel>(); button && button->status == MAP_LEVEL_STATUS::CURRENT)
      return found->localPosition;
  for (int k = 0; k < levels->childCount(); ++k) {
    engine::GameObject* child = levels->GetChild(k);
    const UILevel* button = child->GetComponent<UILevel>();
    if (button && button->status == MAP_LEVEL_STATUS::CURRENT) {
      current_ = engine::Ref<engine::GameObject>(child);
      return child->localPosition;
    }
  }
  return {};
}

float MapScene::ViewHeight() const {
  const engine::GameObject* view = scrollContent ? scrollContent->parent() : nullptr;
  const auto* element = view ? view->GetComponent<engine::UIElement>() : nullptr;
  return element ? element->RectSize().y : canvasHeight;
}

void MapScene::Update() {
  // A turn of the phone changes the view's height. The current level, when it was in sight, keeps
  // its place in the view, share for share; else the point in the view's middle stays there.
  if (const float height = ViewHeight(); scrollContent && height != canvasHeight && height > 0 && canvasHeight > 0) {
    const float y = scrollContent->localPosition.y;
    const float current = TargetPosition().y;
    const float onScreen = y + current;
    const bool inSight = onScreen > 0 && onScreen < canvasHeight;
    const float point = inSight ? current : canvasHeight * 0.5f - y;
    const float share = inSight ? onScreen / canvasHeight : 0.5f;
    canvasHeight = height;
    scrollContent->localPosition.y = CentredContentY(point + height * (0.5f - share));
  }
  if (foundTarget && scrollContent) {
    const float buttonY = TargetPosition().y;
    const float onScreen = scrollContent->localPosition.y + buttonY;
    const bool inSight = onScreen > kInSightBottom && onScreen < canvasHeight - kInSightTop;
    // Where the button would scroll to; near a map's end that may already be where it is.
    const bool atTarget = std::fabs(scrollContent->localPosition.y - CentredContentY(buttonY)) < 1;
    const bool show = !inSight && !atTarget;
    if (show && !foundTarget->activeSelf()) foundTarget->localScale = {1, 1, 1};
    foundTarget->SetActive(show);
  }
  if (engine::Input::BackPressed() && !SceneChangeRunning()) BackKey();
}

void MapScene::BackKey() {
  if (leaving_) return;
  static constexpr const char* kOrder[] = {
      "SettingsPopupMap(Clone)",   "ShopPopupMap(Clone)",       "BeginBooster1Popup(Clone)",
      "BeginBooster2Popup(Clone)", "BeginBooster3Popup(Clone)", "LifePopup(Clone)",
      "PackagePopup(Clone)",       "LevelPopup(Clone)",         "DailyRewardsPopup(Clone)",
      "LuckySpinPopup(Clone)"};
  for (const char* name : kOrder) {
    // One already closing is passed over, so two quick presses close two popups.
    if (!Popup::CloseOpen(name)) continue;
    if (std::string(name) == "LevelPopup(Clone)")
      if (engine::GameObject* help = Find("Help"); help && help->childCount() > 0) help->GetChild(0)->SetActive(false);
    return;
  }
  Leave();
  if (SceneTransition* fade = toTitle.Get())
    fade->PerformTransition();
  else
    GoToTitle();
}

void MapScene::UpdateCoinAmountLabel() {
  if (GameData::instance) SetLabel(coinText.Get(), std::to_string(GameData::instance->playerCoin));
}

void MapScene::LifeButtonClick() {
  if (Popup::FindOpen("LifePopup(Clone)") || Popup::FindOpen("ShopPopupMap(Clone)")) return;
  if (lifePopup) lifePopup->OpenPopupOnce();
}

void MapScene::PackageButtonClick() {
  if (Popup::FindOpen("PackagePopup(Clone)")) return;
  if (packagePopup) packagePopup->OpenPopupOnce();
}

void MapScene::FoundTargetButtonClick() {
  ButtonClickAudio();
  StartRoutine(ScrollContent({0, CentredContentY(TargetPosition().y), 0}));
}

void MapScene::ButtonClickAudio() {
  if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

engine::Routine MapScene::ScrollContent(engine::Vec3 target) {
  if (!scrollContent) co_return;
  target.y = std::min(target.y, 0.0f);
  // The glide replaces whatever the finger left the content doing.
  if (scrollView) scrollView->StopMovement();
  const engine::Vec3 start = scrollContent->localPosition;
  const float step = static_cast<float>(engine::Engine::kFixedStep);
  for (float t = step;; t += step) {
    if (!scrollContent) co_return;
    if (t > 1) {
      scrollContent->localPosition = target;
      co_return;
    }
    scrollContent->localPosition = engine::Lerp(start, target, std::clamp(t, 0.0f, 1.0f));
    co_await engine::FixedStep();
  }
}

engine::Routine MapScene::AutoPopup() {
  co_await engine::Seconds(kAutoPopupDelay);
  Configure& configure = *Configure::instance;
  const int level = configure.autoPopup;
  configure.autoPopup = 0;
  // After the last level that ships there is nothing to open yet; and a level the player tapped
  // meanwhile has its popup up already.
  if (leaving_ || !LevelShips(level) || (levelPopup && levelPopup->HasOpen())) co_return;
  LevelLoader& loader = *LevelLoader::instance;
  const int previous = loader.level;
  loader.level = level;
  if (!loader.LoadLevel(false)) {
    loader.level = previous;
    co_return;
  }
  if (levelPopup) levelPopup->OpenPopupOnce();
  co_await engine::Seconds(kAutoPopupDelay);
  if (Help* help = Help::instance) {
    help->help = true;
    help->ShowOnMap();
  }
}
