#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

// A dialog made from a template by a PopupOpener, named after the template with "(Clone)".
// A modal popup dims what lies behind it and its backdrop takes every press, so neither the UI
// below nor the board behind sees one. Closing leaves half a second for the closing animation
// before the object goes; from the close on its buttons are inert and it takes no press, and a
// popup closed twice goes once.
class Popup : public engine::Component {
 public:
  static constexpr double kCloseDelay = 0.5;
  // The name of the panel's grow and shrink tween.
  static constexpr const char* kScaleTween = "PopupScale";

  // Notices that must not stop play (the encouragement popups) are built with this false.
  bool modal = true;
  // The part that grows in on opening and shrinks away on closing; none keeps still.
  engine::Ref<engine::GameObject> panel;
  // The dimmed backdrop, faded with the panel.
  engine::Ref<engine::GameObject> backdrop;

  // Called by the opener once the popup is placed; popups that fill in what they show derive
  // from Popup and override it.
  virtual void Open();
  // The opening animation (the panel grows in, the backdrop dims); the opener plays it.
  void PlayOpening();
  void Close();
  // Waits out the closing animation, then destroys the popup. A second call, while the first
  // runs, does nothing.
  void RunPopupDestroy();
  [[nodiscard]] bool closing() const { return closing_; }

  // Takes the popup's one acting tap (a purchase, a screen change, a choice that closes it):
  // true the first time, after which every button on the popup is inert, a click already under
  // way included. False once taken or once the popup is closing.
  bool Spend();
  [[nodiscard]] bool spent() const { return spent_; }
  // Every AnimatedButton on the popup at once.
  void SetButtonsInteractable(bool interactable);

  // The popup open under `name` that is not closing; nullptr when there is none.
  [[nodiscard]] static Popup* FindOpen(const std::string& name);
  // Closes the popup open under `name`; false when there is none (one already closing included).
  static bool CloseOpen(const std::string& name);
  // Whether a press at this screen point lands on an open modal popup.
  [[nodiscard]] static bool Covers(engine::Vec2 screen);
  // The popup `object` belongs to: its own or its nearest ancestor's; nullptr outside any.
  [[nodiscard]] static Popup* Of(const engine::GameObject* object);
  // Every popup alive on this thread, in no particular order, whatever its engine or state: a
  // look at these answers "is any popup of that name up?" without a walk of the scenes.
  [[nodiscard]] static const std::vector<Popup*>& Live() { return live_; }

  Popup() { live_.push_back(this); }
  ~Popup() override;
  Popup(const Popup&) = delete;
  Popup& operator=(const Popup&) = delete;

 private:
  engine::Routine DestroyAfterDelay();

  bool closing_ = false;
  bool spent_ = false;
  float backdropAlpha_ = -1;  // the backdrop's full dimness, read when it first fades
  static inline thread_local std::vector<Popup*> live_;
};
