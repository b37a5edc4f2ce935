#pragma once

// The game's screens, by the names the engine loads them under, and one way to each of them.
// Each change is a plain load that replaces the current screen at the end of this frame.
inline constexpr const char* kTitleScreen = "Splash";
inline constexpr const char* kPlayScreen = "PlayScene";
inline constexpr const char* kMapScreen = "MapScene";

void GoToTitle();
void GoToMap();
namespace engine {
class GameObject;
}
// Loads the level's data and then the play screen on it, behind `overlay` when one is given.
// False, with the reason logged and the screen left as it is, when the level cannot be loaded.
bool GoToLevel(int level, engine::GameObject* overlay = nullptr);

// The level's file ships with the game; the map shows the others as coming soon.
[[nodiscard]] bool LevelShips(int level);

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Camera;
}  // namespace engine

// A fade through a colour to another screen. Only one runs at a time, and it owns its canvas,
// which outlives the load in the middle and goes with the fade. It runs on unscaled time, so a
// paused game still fades.
class Transition : public engine::Component {
 public:
  // False, and nothing started, while another fade runs.
  static bool LoadLevel(const std::string& level, float duration, engine::Color color);
  [[nodiscard]] static bool Running();

  void Update() override;
  void OnDestroy() override;

  engine::Ref<engine::Image> m_overlay;

 private:
  void SetOpacity(float opacity);

  std::string level_;
  float half_ = 0.5f;
  double started_ = 0;
  bool loaded_ = false;
};

// On a button that fades to another screen.
class SceneTransition : public engine::Component {
 public:
  std::string scene = "<Insert scene name>";
  float duration = 1.0f;
  engine::Color color = engine::Color::Hex("#000000");

  void PerformTransition();
};

// A fade or a loading overlay is under way: the screens leave the back key alone meanwhile, so
// it cannot start a second change over the pending one.
[[nodiscard]] bool SceneChangeRunning();

// Fits a sprite made for a 9:16 screen to the window: narrower on taller screens, and never
// widened past its design size (or turned inside out) by a wide one.
class MultiResolution : public engine::Component {
 public:
  static constexpr float BASE_WIDTH = 720;
  static constexpr float BASE_HEIGHT = 1280;

  float baseRatio = 0;
  float percentScale = 1;
  engine::Camera* cam = nullptr;

  void Start() override { setScale(); }
  void setScale();
};

// Stretches its sprite over the whole view of the main camera.
class ScaleToScreenSize : public engine::Component {
 public:
  void Start() override;
};

class RotateScript : public engine::Component {
 public:
  float speed = 0;  // degrees per second
  void Update() override;
};
