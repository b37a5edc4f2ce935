#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/HeadlessPlayer.h"
#include "app/MapScreen.h"
#include "engine/AnimatedButton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIElement.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "sdl/LookShots.h"

namespace testing_support {

// The whole game drawn offscreen, played as a finger would: presses go in as SDL's own mouse
// events, and time passes in frames of a sixtieth of a second, each one drawn.
class LookDriver {
 public:
  LookDriver(int width, int height, const std::filesystem::path& dataFolder) {
    backend = engine::SdlBackend::OpenOffscreen(width, height);
    if (!backend) return;
    engine::EngineOptions options;
    options.dataFolder = dataFolder.string();
    engine = std::make_unique<engine::Engine>(*backend, options);
    engine->SetNetworkReachable(false);
    RegisterScreens();
  }
  ~LookDriver() {
    engine.reset();
    backend.reset();
  }
  LookDriver(const LookDriver&) = delete;
  LookDriver& operator=(const LookDriver&) = delete;

  [[nodiscard]] bool ok() const { return engine != nullptr; }

  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) engine->Frame(1.0 / 60);
  }

  // The middle of the element named so, in pixels; false when none is shown.
  [[nodiscard]] bool Centre(const std::string& name, engine::Vec2& at) const {
    engine::GameObject* object = engine->Find(name);
    const auto* element = object ? object->GetComponent<engine::UIElement>() : nullptr;
    if (!element) return false;
    const engine::Rect r = element->ScreenRect();
    at = {r.x + r.w / 2, r.y + r.h / 2};
    return true;
  }

  void Press(engine::Vec2 at) { Mouse(SDL_MOUSEBUTTONDOWN, at); }
  void Move(engine::Vec2 at) { Mouse(SDL_MOUSEMOTION, at); }
  void Release(engine::Vec2 at) { Mouse(SDL_MOUSEBUTTONUP, at); }

  // A press and release on the element named so, then time for its click to fire.
  bool Tap(const std::string& name) {
    engine::Vec2 at;
    if (!Centre(name, at)) return false;
    Press(at);
    Release(at);
    Run(engine::AnimatedButton::kClickDelay + 0.05);
    return true;
  }

  void Swipe(int i, int j, SWAP_DIRECTION direction) {
    int toI = i, toJ = j;
    StepCell(direction, toI, toJ);
    const engine::Vec2 from = HeadlessPlayer::CellOnScreen(i, j);
    const engine::Vec2 to = HeadlessPlayer::CellOnScreen(toI, toJ);
    Press(from);
    Move((from + to) * 0.5f);
    Move(to);
    Release(to);
  }

  // The window turns (or is dragged to another size); the next frame sees it.
  bool Resize(int width, int height) {
    if (!backend->ResizeOffscreen(width, height)) return false;
    engine->Frame(1.0 / 60);
    return true;
  }

  [[nodiscard]] bool Save(const std::filesystem::path& folder, const std::string& name) const {
    return SaveLook(*backend, folder, name);
  }

  std::unique_ptr<engine::SdlBackend> backend;
  std::unique_ptr<engine::Engine> engine;

 private:
  void Mouse(Uint32 type, engine::Vec2 at) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.which = 0;
      event.motion.x = static_cast<int>(at.x);
      event.motion.y = static_cast<int>(at.y);
    } else {
      event.button.which = 0;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = static_cast<int>(at.x);
      event.button.y = static_cast<int>(at.y);
    }
    SDL_PushEvent(&event);
    engine->Frame(1.0 / 60);
  }
};

}  // namespace testing_support
