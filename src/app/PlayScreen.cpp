#include "app/PlayScreen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdService.h"
#include "ads/BannerAd.h"
#include "app/BoosterBar.h"
#include "app/EconomyViews.h"
#include "app/PlayHeader.h"
#include "app/PlayPopups.h"
#include "app/ProgressNoticeView.h"
#include "app/SoundAssets.h"
#include "app/Templates.h"
#include "app/TutorialOverlays.h"
#include "app/WideLayout.h"
#include "audio/AudioManager.h"
#include "audio/BackgroundMusic.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "progress/GameData.h"
#include "progress/InitialPlayerPrefs.h"
#include "progress/Lives.h"
#include "screens/BottomRoom.h"
#include "screens/PlayScreenPort.h"

namespace {

// Room kept around the grid, in world units: the header above, the booster bar below.
constexpr float kHeaderRoom = 2.4f;
constexpr float kBoosterRoom = 1.9f;
constexpr float kSideRoom = 0.45f;

// The share of the window's height that `units` reference units take, at the canvas's scale.
float ShareOfHeight(float units) {
  const engine::Vec2 screen = engine::Engine::Get().backend().ScreenSize();
  const engine::Vec2 reference = engine::Canvas::kReferenceResolution;
  if (screen.y <= 0) return 0;
  const float scale = std::sqrt(screen.x / reference.x * screen.y / reference.y);
  return std::clamp(units * scale / screen.y, 0.0f, 0.5f);
}

// Portrait framing: the whole grid fits between the header and the booster bar, centred across,
// all of it above the strip (`footShare` of the window's height) a banner takes at the foot.
void FrameCamera(engine::Camera& camera, int rows, int columns, float footShare) {
  const float width = static_cast<float>(std::max(columns, 1)) * Board::NodeSize() + 2 * kSideRoom;
  const float height = static_cast<float>(std::max(rows, 1)) * Board::NodeSize() + kHeaderRoom + kBoosterRoom;
  const float size = std::max(width / (2 * camera.aspect()), height / (2 * (1 - footShare)));
  camera.orthographicSize = size;
  camera.gameObject()->localPosition = {0, (kHeaderRoom - kBoosterRoom) / 2 - size * footShare, -10};
  camera.background = engine::Color::Hex("#f6e2cf");
}

// The banner's place along the foot of the window; the banner itself is the ad network's.
void CreateBanner(PlayScreenPort& screen, engine::GameObject* canvas, float room) {
  if (!canvas) return;
  engine::GameObject* banner = engine::GameObject::Create("Banner", canvas);
  auto* area = banner->AddComponent<engine::UIElement>();
  area->anchorMin = {0, 0};
  area->anchorMax = {1, 0};
  area->pivot = {0.5f, 0};
  area->size = {0, room};
  banner->AddComponent<BannerAd>();
  screen.banner = engine::Ref<engine::GameObject>(banner);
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
    // A hair over the view, so no edge column of pixels is left to rounding.
    const float height = std::max(viewHeight, viewWidth / kAspect) * 1.01f;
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

// Frames the grid for the window and puts the header band and the booster bar around it; done
// again whenever the window changes shape (a turn of the phone), mid-level, before the frame's
// late updates (the tutorial's mask, the wallpaper) read the camera.
class PlayLayout : public engine::Component {
 public:
  engine::Ref<Board> board;
  engine::Ref<engine::GameObject> band;
  int rows = 9;
  int columns = 9;
  float bannerRoom = 0;

  // The camera alone; the header and the bar are placed around what it frames.
  void FrameGrid() {
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    laidOutFor_ = engine::Engine::Get().backend().ScreenSize();
    wide_ = PlanWideLayout(laidOutFor_, bannerRoom, rows, columns);
    if (wide_) {
      camera->orthographicSize = wide_->orthographicSize;
      gameObject()->localPosition = {wide_->cameraAt.x, wide_->cameraAt.y, -10};
      camera->background = engine::Color::Hex("#f6e2cf");
    } else {
      FrameCamera(*camera, rows, columns, ShareOfHeight(bannerRoom));
    }
  }
  [[nodiscard]] const WideLayout* wide() const { return wide_ ? &*wide_ : nullptr; }

  void Update() override {
    if (engine::Engine::Get().backend().ScreenSize() == laidOutFor_ || !board) return;
    FrameGrid();
    const auto& camera = *gameObject()->GetComponent<engine::Camera>();
    if (band) LayOutPlayHeader(*band, *board, camera, rows, wide());
    LayOutBoosterBar(*board, camera, rows, columns, wide());
  }

 private:
  engine::Vec2 laidOutFor_{-1, -1};
  std::optional<WideLayout> wide_;
};

void BuildPlayScreen() {
  EnsureAppObjects();
  engine::GameObject::Create("InitialPlayerPrefs")->AddComponent<InitialPlayerPrefs>();
  // Offline no banner comes, so the board keeps the whole window.
  const float bannerRoom = BannerAd::RoomToKeep();
  CreateHelp(false)->AddComponent<BottomRoom>()->height = bannerRoom;
  engine::GameObject* boardObject = engine::GameObject::Create("Board");
  boardObject->AddComponent<Board>();  // loads the debug level when none was chosen
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  const LevelLoader* level = LevelLoader::instance;
  Board& board = *boardObject->GetComponent<Board>();
  auto port = std::make_unique<PlayScreenPort>();
  PlayScreenPort& screen = *port;
  board.SetPort(std::move(port));
  auto* layout = cameraObject->AddComponent<PlayLayout>();
  layout->board = engine::Ref<Board>(&board);
  layout->rows = level ? level->row : 9;
  layout->columns = level ? level->column : 9;
  layout->bannerRoom = bannerRoom;
  layout->FrameGrid();
  CreatePlayBackground();
  engine::GameObject* band = BuildPlayHeader(board, screen, *camera, layout->rows, layout->wide());
  layout->band = engine::Ref<engine::GameObject>(band);
  engine::GameObject* canvas = engine::Engine::Get().Find("Canvas");
  if (canvas) canvas->AddComponent<BottomRoom>()->height = bannerRoom;
  BuildBoosterBar(board, *camera, layout->rows, layout->columns, layout->wide());
  BuildPlayPopups(board, screen, canvas);
  AddProgressNotice();
  CreateBanner(screen, canvas, bannerRoom);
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

int CheckStart(int level, const std::string& assetFolder) {
  engine::HeadlessBackend backend;
  engine::EngineOptions options;
  if (!assetFolder.empty()) options.assetFolder = assetFolder;
  engine::Engine check(backend, options);
  if (!EnsureAppObjects()) return kRefusedStart;
  if (level == 0) return 0;
  LevelLoader::instance->level = level;
  return LevelLoader::instance->LoadLevel(false) ? 0 : kRefusedStart;
}

bool OpenLevel(int level) {
  if (!EnsureAppObjects()) return false;
  LevelLoader& loader = *LevelLoader::instance;
  loader.level = level;
  if (level != 0 && !loader.LoadLevel(false)) return false;
  engine::Engine::Get().LoadScreen(kPlayScreen);
  return true;
}
