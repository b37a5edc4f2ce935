/*
 * Polls the stamps of the loaded level's file and the tuning file, and reloads both when either
 * differs from the last look. Start takes the first stamps and starts Watch, which calls Look
 * after each pause. Look reads the tuning first, then the level, and builds the play screen anew
 * only if that screen is active. Each outcome goes through ShowFault, which keeps the reason and
 * shows or hides the banner.
 */
#include "app/LevelWatcher.h"

#include <algorithm>

#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/UIElement.h"
#include "screens/SceneFlow.h"

namespace {

constexpr int kBannerCanvasOrder = 60;  // over every screen's UI and popups

[[nodiscard]] std::string LevelPath() {
  return engine::Engine::Get().AssetPath("levels/" + std::to_string(LevelLoader::instance->level) + ".json");
}

[[nodiscard]] std::string TuningPath() { return engine::Engine::Get().AssetPath(Configure::tuningFile); }

}  // namespace

LevelWatcher* LevelWatcher::Create() {
  engine::GameObject* object = engine::GameObject::Create("Level Watcher");
  // Look can load the play screen anew, and the watcher has to outlive that load to go on
  // watching.
  engine::DontDestroyOnLoad(object);
  return object->AddComponent<LevelWatcher>();
}

void LevelWatcher::Start() {
  // What is on screen now was read from the files as they stand.
  levelStamp_ = engine::StampOf(LevelPath());
  tuningStamp_ = engine::StampOf(TuningPath());
  StartRoutine(Watch());
}

engine::Routine LevelWatcher::Watch() {
  for (;;) {
    co_await engine::Seconds(kLookSeconds);
    Look();
  }
}

void LevelWatcher::Look() {
  if (!LevelLoader::instance || !Configure::instance) return;
  const std::optional<engine::FileStamp> level = engine::StampOf(LevelPath());
  const std::optional<engine::FileStamp> tuning = engine::StampOf(TuningPath());
  if (level == levelStamp_ && tuning == tuningStamp_) return;
  // The stamps are stored before the load is tried, so a broken file is reported once and not four
  // times a second; the next try waits for another change.
  levelStamp_ = level;
  tuningStamp_ = tuning;

  // Both are read into the running records only once both load: a half-saved file changes nothing.
  std::string fault;
  Configure& configure = *Configure::instance;
  const int life = configure.life;
  const float timer = configure.timer;
  if (!configure.LoadTuning(fault)) {
    ShowFault(fault);
    return;
  }
  // The tuning file sets the lives to the most; a reload is no new day.
  configure.life = std::min(life, configure.maxLife);
  configure.timer = timer;
  LevelLoader& loader = *LevelLoader::instance;
  if (!loader.LoadLevelFile(LevelPath(), fault)) {
    ShowFault(fault);
    return;
  }
  ShowFault("");
  if (engine::Engine::Get().activeScreenName() == kPlayScreen) engine::Engine::Get().LoadScreen(kPlayScreen);
}

void LevelWatcher::ShowFault(const std::string& fault) {
  fault_ = fault;
  if (!fault.empty()) engine::LogError(fault + " (the last good board stays until the file loads)");
  // Built at the first call and kept as the watcher's child, so it lives across screen loads too.
  if (!banner_) {
    engine::GameObject* banner = engine::GameObject::Create("Reload Fault", gameObject());
    auto* canvas = banner->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kBannerCanvasOrder;
    engine::GameObject* strip = engine::GameObject::Create("Reload Fault Strip", banner);
    auto* area = strip->AddComponent<engine::UIElement>();
    area->anchorMin = {0, 1};
    area->anchorMax = {1, 1};
    area->pivot = {0.5f, 1};
    area->size = {0, 150};
    area->raycastTarget = false;
    strip->AddComponent<engine::Image>()->color = engine::Color{0.55f, 0.05f, 0.08f, 0.9f};
    engine::GameObject* words = engine::GameObject::Create("Reload Fault Text", strip);
    auto* wordsArea = words->AddComponent<engine::UIElement>();
    wordsArea->Stretch(16);
    wordsArea->raycastTarget = false;
    auto* text = words->AddComponent<engine::Text>();
    text->fontSize = 24;
    text->color = engine::Color::Hex("#ffffff");
    banner_ = banner;
  }
  banner_->SetActive(!fault.empty());
  if (engine::GameObject* words = banner_->FindChild("Reload Fault Strip")->FindChild("Reload Fault Text"))
    words->GetComponent<engine::Text>()->text = "Not reloaded: " + fault;
}
