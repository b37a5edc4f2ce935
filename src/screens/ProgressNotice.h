#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "screens/Popup.h"

namespace engine {
class Text;
}
class PopupOpener;

// Tells the player, on whatever screen they are, what their saved progress has to say: a save
// found damaged at the start, saves that fail, a data folder another game holds. Each message
// is shown once, as a popup in the game's look; the first screen shows what the start found.
class ProgressNotice : public engine::Component {
 public:
  // The template's path; the popup is named "ProgressNoticePopup(Clone)".
  static constexpr const char* kTemplate = "Prefabs/Popups/ProgressNoticePopup";
  // The object that carries the watcher on each screen.
  static constexpr const char* kObjectName = "Progress Notice";

  // Opens the notice popup; set where the screen is assembled.
  engine::Ref<PopupOpener> opener;

  void Update() override;
};

// The notice itself: a heading, the message, and a button that closes it.
class UIProgressNoticePopup : public Popup {
 public:
  engine::Ref<engine::Text> message;
};
