#include "app/PlayScreen.h"

#include <algorithm>
#include <string>

#include "ads/AdService.h"
#include "app/BoosterBar.h"
#include "app/EconomyViews.h"
#include "app/PlayHeader.h"
#include "app/PlayPopups.h"
#include "app/SoundAssets.h"
#include "app/Templates.h"
#include "app/TutorialOverlays.h"
#include "audio/AudioManager.h"
#include "audio/BackgroundMusic.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "progress/GameData.h"
#include "progress/InitialPlayerPrefs.h"
#include "progress/Lives.h"

namespace {

// Room kept around the grid, in world units: the header above, the booster bar below.
constexpr float kHeaderRoom = 2.4f;
constexpr float kBoosterRoom = 1.9f;
constexpr float kSideRoom = 0.45f;

// Portrait framing: the whole grid fits between the header and the booster bar, centred across.
void FrameCamera(engine::Camera& camera, int rows, int columns) {
  const float width = static_cast<float>(std::max(columns, 1)) * Board::NodeSize() + 2 * kSideRoom;
  const float height = static_cast<float>(std::max(rows, 1)) * Board::NodeSize() + kHeaderRoom + kBoosterRoom;
  camera.orthographicSize = std::max(width / (2 * camera.aspect()), height / 2);
  camera.gameObject()->localPosition = {0, (kHeaderRoom - kBoosterRoom) / 2, -10};
  camera.background = engine::Color::Hex("#f6e2cf");
}

// The bakery wall behind the board covers whatever the camera sees, in either orientation and
// after a resize, keeping the picture's proportions (so landscape crops it rather than stretching).
class PlayBackground : public engine::Component {
 public:
  static constexpr float kAspect = 720.0f / 1280.0f;  // width over height of the art

  void LateUpdate() override {
    engine::Camera* camera = engine::Camera::main();
    auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!camera || !sprite) return;
    const float viewHeight = 2 * camera->orthographicSize;
    const float viewWidth = viewHeight * camera->aspect();
    const float height = std::max(viewHeight, viewWidth / kAspect);
    sprite->size = {height * kAspect, height};
    const engine::Vec3 at = camera->gameObject()->localPosition;
    gameObject()->localPosition = {at.x, at.y, 20};
  }
};

void CreatePlayBackground() {
  engine::GameObject* object = engine::GameObject::Create("Play Background");
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = "sprites/ui_play_background.svg";
  sprite->sortingLayerName = "Background";
  sprite->sortingOrder = -100;
  object->AddComponent<PlayBackground>()->LateUpdate();
}

void BuildPlayScreen() {
  EnsureAppObjects();
  engine::GameObject::Create("InitialPlayerPrefs")->AddComponent<InitialPlayerPrefs>();
  CreateHelp(false);
  engine::GameObject* boardObject = engine::GameObject::Create("Board");
  boardObject->AddComponent<Board>();  // loads the debug level when none was chosen
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  const LevelLoader* level = LevelLoader::instance;
  FrameCamera(*camera, level ? level->row : 9, level ? level->column : 9);
  CreatePlayBackground();
  BuildPlayHeader(*boardObject->GetComponent<Board>(), *camera, level ? level->row : 9);
  BuildBoosterBar(*boardObject->GetComponent<Board>(), *camera, level ? level->row : 9, level ? level->column : 9);
  BuildPlayPopups(*boardObject->GetComponent<Board>(), engine::Engine::Get().Find("Canvas"));
  BackgroundMusic::Create(kPlayMusic);
}

template <class Record>
void CreateRecord(const char* name) {
  if (!Record::instance) engine::GameObject::Create(name)->AddComponent<Record>();
}

}  // namespace

void RegisterPlayScreen() {
  RegisterTemplates();
  RegisterPlayPopups();
  RegisterEconomyPopups();
  RegisterTutorialOverlays();
  engine::Engine::Get().RegisterScreen(kPlayScreen, BuildPlayScreen);
}

bool EnsureAppObjects() {
  bool ok = true;
  if (!Configure::instance) {
    engine::GameObject::Create("Configure")->AddComponent<Configure>();
    std::string fault;
    if (!Configure::instance->LoadTuning(fault)) {
      engine::LogError(fault);
      ok = false;
    } else {
      Lives::Load(*Configure::instance);
    }
  }
  CreateRecord<LevelLoader>("LevelLoader");
  CreateRecord<GameData>("GameData");
  CreateRecord<AudioManager>("AudioManager");
  if (!AdService::Instance) AdService::Create();
  if (AudioManager::instance && !AudioManager::instance->swap.valid()) AssignSounds(*AudioManager::instance);
  return ok;
}

bool OpenLevel(int level) {
  if (!EnsureAppObjects()) return false;
  LevelLoader& loader = *LevelLoader::instance;
  loader.level = level;
  if (level != 0 && !loader.LoadLevel(false)) return false;
  engine::Engine::Get().LoadScreen(kPlayScreen);
  return true;
}
