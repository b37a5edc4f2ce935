/*
 * Moves the game from screen to screen and fits some objects to the window. The GoTo functions ask
 * the engine for a plain load. Transition::LoadLevel instead builds a canvas of its own that
 * survives the load, records the fade in an engine slot, and leaves Update to cover the view, load
 * the screen and uncover it again. That slot is the shared state: a filled one makes LoadLevel
 * refuse, and Update or OnDestroy empties it.
 */
#include "screens/SceneFlow.h"

#include <string>

#include <algorithm>

#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "engine/Backend.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Render.h"
#include "engine/UIElement.h"
#include "screens/LoadingOverlay.h"

void GoToTitle() { engine::Engine::Get().LoadScreen(kTitleScreen); }

void GoToMap() { engine::Engine::Get().LoadScreen(kMapScreen); }

bool GoToLevel(int level, engine::GameObject* overlay) {
  LevelLoader* loader = LevelLoader::instance;
  if (!loader) return false;
  // LoadLevel takes no level number, so the loader's field is set first and put back on failure;
  // otherwise the loader would name a level whose data never loaded.
  const int previous = loader->level;
  loader->level = level;
  if (!loader->LoadLevel(false)) {
    loader->level = previous;
    return false;
  }
  // With an overlay no load is requested here: changing the screen is left to the overlay once it
  // is active.
  if (overlay)
    overlay->SetActive(true);
  else
    engine::Engine::Get().LoadScreen(kPlayScreen);
  return true;
}

bool LevelShips(int level) {
  if (level < 1) return false;
  return engine::FileExists(engine::Engine::Get().AssetPath("levels/" + std::to_string(level) + ".json"));
}

namespace {
// The one fade under way; empty between fades.
engine::Ref<engine::Object>& FadeSlot() {
  // Only the address matters: it is the key that tells this slot from others, and the slot itself
  // belongs to the current Engine.
  static const char key = 0;
  return engine::Engine::Get().InstanceSlot(&key);
}
}  // namespace

bool Transition::Running() { return static_cast<bool>(FadeSlot()); }

bool Transition::LoadLevel(const std::string& level, float duration, engine::Color color) {
  if (Running()) return false;
  using engine::GameObject;
  GameObject* canvasObject = GameObject::Create("TransitionCanvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  // Above every screen's own canvases and popups.
  canvas->sortingLayerName = "On Top UI";
  canvas->sortingOrder = 1000;
  // The screen is replaced halfway through the fade, and the canvas has to live on to uncover the
  // new one.
  engine::DontDestroyOnLoad(canvasObject);

  GameObject* layer = GameObject::Create("Background Layer", canvasObject);
  auto* element = layer->AddComponent<engine::UIElement>();
  // Larger than any window, so no edge shows however the window is shaped.
  element->Stretch(-200);
  auto* image = layer->AddComponent<engine::Image>();
  image->color = color;
  image->color.a = 0;

  if (engine::Engine::Get().HasTemplate(Configure::LoadingImage()))
    engine::Instantiate(Configure::LoadingImage(), canvasObject);

  GameObject* fadeObject = GameObject::Create("Transition", canvasObject);
  fadeObject->SetAsLastSibling();
  auto* fade = fadeObject->AddComponent<Transition>();
  fade->m_overlay = engine::Ref<engine::Image>(image);
  fade->level_ = level;
  // Half the duration covers and half uncovers. A negative duration counts as zero, which makes
  // Update load on its first run and clean up on the next.
  fade->half_ = std::max(duration * 0.5f, 0.0f);
  fade->started_ = engine::Engine::Get().unscaledTime();
  FadeSlot() = engine::Ref<engine::Object>(fade);
  fade->SetOpacity(0);
  return true;
}

void Transition::SetOpacity(float opacity) {
  opacity = std::clamp(opacity, 0.0f, 1.0f);
  if (engine::Image* overlay = m_overlay.Get()) overlay->color.a = opacity;
  // The loading picture fades with the colour.
  engine::GameObject* canvasObject = gameObject()->parent();
  if (!canvasObject) return;
  std::vector<engine::Image*> images;
  canvasObject->GetComponentsInChildren(images, true);
  for (engine::Image* image : images)
    if (image != m_overlay.Get()) image->color.a = opacity;
}

// Runs two phases on one clock. With a duration of 1, opacity reaches 0.5 after 0.25 s and 1 after
// 0.5 s, when the load is requested; then the clock restarts and opacity falls back to 0 over
// another 0.5 s.
void Transition::Update() {
  const double elapsed = engine::Engine::Get().unscaledTime() - started_;
  if (!loaded_) {
    if (half_ > 0 && elapsed < half_) {
      SetOpacity(static_cast<float>(elapsed / half_));
      return;
    }
    SetOpacity(1);
    loaded_ = true;
    started_ = engine::Engine::Get().unscaledTime();
    engine::Engine::Get().LoadScreen(level_);
    return;
  }
  if (half_ > 0 && elapsed < half_) {
    SetOpacity(1 - static_cast<float>(elapsed / half_));
    return;
  }
  SetOpacity(0);
  // Emptied before the canvas is destroyed, so a new fade can start at once.
  FadeSlot() = {};
  engine::Destroy(gameObject()->parent());
}

void Transition::OnDestroy() {
  // Covers a fade destroyed before it finished. The comparison keeps an old fade from clearing the
  // slot of a newer one.
  if (FadeSlot().Get() == this) FadeSlot() = {};
}

bool SceneChangeRunning() { return Transition::Running() || LoadingOverlay::Running(); }

void SceneTransition::PerformTransition() { Transition::LoadLevel(scene, duration, color); }

// A 720 × 1600 window has a baseRatio of 900 and a percentScale of 0.8, so a scale of {1, 1}
// becomes {0.8, 1.2} and the camera size 9. Each call works on the scale already there, so a
// second call would compound the first.
void MultiResolution::setScale() {
  const engine::Vec2 screen = engine::Engine::Get().backend().ScreenSize();
  baseRatio = BASE_WIDTH / BASE_HEIGHT * screen.y;
  percentScale = baseRatio > 0 ? screen.x / baseRatio : 1;
  // A window wider than 9:16 keeps the design scale: widening would turn y's share negative.
  percentScale = std::clamp(percentScale, 0.0f, 1.0f);
  engine::Vec3& scale = gameObject()->localScale;
  scale = {scale.x * percentScale, scale.y + scale.x - percentScale, scale.z};
  if (cam) cam->orthographicSize = percentScale <= 0.9f ? 9.0f : 8.0f;
}

void ScaleToScreenSize::Start() {
  auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  engine::Camera* camera = engine::Camera::main();
  if (!sprite || !camera) return;
  const engine::Vec2 screen = engine::Engine::Get().backend().ScreenSize();
  gameObject()->localScale = {1, 1, 1};
  // orthographicSize is half the view's height: 8 gives 16 units, and a 720 × 1280 window makes
  // that 9 wide. It is read once, so later camera changes are not followed.
  const float h = 2 * camera->orthographicSize;
  const float w = screen.y > 0 ? h / screen.y * screen.x : h;
  if (sprite->size.x > 0 && sprite->size.y > 0)
    gameObject()->localScale = {w / sprite->size.x, h / sprite->size.y, 1};
}

void RotateScript::Update() {
  gameObject()->localEulerAngles.z += speed * engine::Time::deltaTime();
}
