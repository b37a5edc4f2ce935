#pragma once

#include "content/SingleInstance.h"
#include "engine/Component.h"

// The tutorial of the first levels. `help` is true while a tutorial level runs.
class Help : public engine::Component {
 public:
  static constexpr SingleInstance<Help> instance{};

  bool help = false;
  int step = 0;

  void Show();
  void Hide();
  void HideOnSwapBack();
  // The map's step, a moment after the map opens a level popup; the map has none to show.
  void ShowOnMap();

  void Awake() override;
};
