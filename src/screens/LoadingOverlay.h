#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
struct ScreenLoad;
}  // namespace engine

// A loading overlay: once shown it loads its screen in the background, fills its progress
// picture, and lets the screen in after a short wait. It undoes a pause when shown and counts
// unscaled time, so nothing the screen below did with the clock can hold it up.
class LoadingOverlay : public engine::Component {
 public:
  float delayStart = 0;  // seconds before the fill starts
  float duration = 1;    // seconds the fill takes
  float delay = 0.5f;    // seconds after the fill before the screen changes
  float fadeIn = 0;      // seconds the overlay takes to fade in over the screen it leaves
  engine::Ref<engine::Image> image;

  // An overlay is under way on this screen.
  [[nodiscard]] static bool Running();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // Opens the game's page in the app store.
  void RateClick();

 protected:
  [[nodiscard]] virtual std::string Target() const = 0;
  // Called once, in the frame the screen is let in.
  virtual void Activated() {}

 private:
  engine::Routine Run();
  void SetOpacity(float opacity);

  std::shared_ptr<engine::ScreenLoad> async;
  double shownAt_ = 0;
  bool done_ = false;
};

// Returns from the play screen to the map after a replay or a skipped level, where the level's
// popup reopens; an interstitial may show as it arrives.
class Loading1 : public LoadingOverlay {
 protected:
  [[nodiscard]] std::string Target() const override;
  void Activated() override;
};

// Goes to the screen named `mapname`.
class Loading2 : public LoadingOverlay {
 public:
  std::string mapname;

 protected:
  [[nodiscard]] std::string Target() const override { return mapname; }
};
