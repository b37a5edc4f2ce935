#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SingleInstance.h"

namespace engine {
class GameObject;
class ScrollView;
}
class PopupOpener;
class SceneTransition;

// The level map's controller: the coin and star labels, centring the map on a level, the button
// that scrolls back to the current level, the back key and the level popup opened on arrival.
class MapScene : public engine::Component {
 public:
  static constexpr SingleInstance<MapScene> Instance{};

  engine::Ref<engine::GameObject> loading;  // the overlay that carries the player to the play screen
  engine::Ref<PopupOpener> levelPopup;
  engine::Ref<PopupOpener> lifePopup;
  engine::Ref<PopupOpener> packagePopup;
  engine::Ref<engine::GameObject> coinText;
  engine::Ref<engine::GameObject> starText;
  engine::Ref<engine::GameObject> foundTarget;
  engine::Ref<engine::GameObject> levels;
  engine::Ref<engine::GameObject> scrollContent;
  engine::Ref<engine::ScrollView> scrollView;  // the view that scrolls `scrollContent`
  engine::Ref<SceneTransition> toTitle;        // the back key's fade to the title
  // The height of the view the map scrolls in (the window less the top bar), in canvas units;
  // it follows the window.
  float canvasHeight = 0;

  void UpdateCoinAmountLabel();
  void LifeButtonClick();
  void PackageButtonClick();
  void FoundTargetButtonClick();
  void ButtonClickAudio();

  // The local position of the current level's button; zero when no button is current.
  [[nodiscard]] engine::Vec3 TargetPosition() const;
  // Glides the content to `target` over about a second of fixed steps.
  engine::Routine ScrollContent(engine::Vec3 target);
  // Opens the level popup of `Configure.autoPopup`, once, half a second after arrival.
  engine::Routine AutoPopup();

  // Set once the map is left: a later tap or back key must not ask for a second screen.
  [[nodiscard]] bool leaving() const { return leaving_; }
  void Leave() { leaving_ = true; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The current level's button, once TargetPosition has found it.
  mutable engine::Ref<engine::GameObject> current_;
  [[nodiscard]] float CentredContentY(float buttonY) const;
  [[nodiscard]] float ViewHeight() const;
  void BackKey();

  bool leaving_ = false;
};
