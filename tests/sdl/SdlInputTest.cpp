/*
 * Pushes hand-made SDL events through SDL's own queue and checks which InputEvents the backend's
 * PollEvents makes of them. Small builders fill in the fields each kind of event needs, and a
 * single test walks a table of steps on one offscreen backend of 200 x 100 pixels. The steps share
 * that backend's state, such as which finger is pressing and whether the app is paused, so their
 * order matters: moving or removing one can change what later steps should give.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace engine {
namespace {

using Type = InputEvent::Type;

// Takes x and y as fractions of the window, the way SDL reports touches: 0.25, 0.5 in the 200 x
// 100 window is the pixel 50, 50.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = touch;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event Mouse(Uint32 type, Uint32 which, int x, int y) {
  SDL_Event event{};
  event.type = type;
  // Motion and button events are different members of the SDL_Event union, so the one matching the
  // type must be filled. In either, which tells a real mouse from SDL's mirror of a touch,
  // SDL_TOUCH_MOUSEID.
  if (type == SDL_MOUSEMOTION) {
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
  }
  return event;
}

SDL_Event Key(SDL_Keycode key, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  // SDL sets this on the further key-down events it sends while a key is held, which is how a held
  // key is told from a new press.
  event.key.repeat = repeat;
  return event;
}

SDL_Event Window(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  // Window events share one type; this field says what happened to the window.
  event.window.event = what;
  return event;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

std::string Describe(const std::vector<InputEvent>& events) {
  // Indexed by the number of the event's type, so the names must stay in the order of
  // InputEvent::Type, and a new type needs its name at the same place.
  static const char* names[] = {"down", "move", "up", "back", "quit", "pause", "resume"};
  std::string text;
  for (const InputEvent& e : events)
    text += std::string(names[static_cast<int>(e.type)]) + "(" + std::to_string(e.position.x) + ", " +
            std::to_string(e.position.y) + ") ";
  return text.empty() ? "nothing" : text;
}

// Follows one pointer at a time: finger 7 owns the press until it lifts, and finger 8 gives
// nothing throughout, not even when it lifts last. Pause and resume are reported on a change of
// state: minimising gives nothing while the app is already in the background, but the same event
// gives a PAUSE once it has resumed.
TEST(SdlInput, OnePressPerTouchBackKeysAndAppStates) {
  auto backend = SdlBackend::OpenOffscreen(200, 100);
  ASSERT_TRUE(backend);
  struct Step {
    const char* what;
    SDL_Event event;
    // Empty when the step must produce no event at all.
    std::optional<InputEvent> want;
  };
  const Step steps[] = {
      // SDL sends a touch's mouse mirror before the touch itself, in window points, which on a
      // high-density screen are not pixels.
      {"a finger's mirrored mouse press", Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 25, 25), std::nullopt},
      {"the finger presses", Finger(SDL_FINGERDOWN, 1, 7, 0.25f, 0.5f), InputEvent{Type::POINTER_DOWN, {50, 50}}},
      {"a second finger", Finger(SDL_FINGERDOWN, 1, 8, 0.9f, 0.9f), std::nullopt},
      {"the second finger moves", Finger(SDL_FINGERMOTION, 1, 8, 0.8f, 0.8f), std::nullopt},
      {"the mirrored mouse motion", Mouse(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID, 50, 25), std::nullopt},
      {"the first finger moves", Finger(SDL_FINGERMOTION, 1, 7, 0.5f, 0.5f), InputEvent{Type::POINTER_MOVE, {100, 50}}},
      {"the mirrored mouse release", Mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 50, 25), std::nullopt},
      {"the first finger lifts", Finger(SDL_FINGERUP, 1, 7, 0.5f, 0.5f), InputEvent{Type::POINTER_UP, {100, 50}}},
      {"the second finger lifts", Finger(SDL_FINGERUP, 1, 8, 0.8f, 0.8f), std::nullopt},
      {"the mouse presses", Mouse(SDL_MOUSEBUTTONDOWN, 0, 10, 20), InputEvent{Type::POINTER_DOWN, {10, 20}}},
      {"its mirrored touch", Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.05f, 0.2f), std::nullopt},
      {"the mouse releases", Mouse(SDL_MOUSEBUTTONUP, 0, 12, 22), InputEvent{Type::POINTER_UP, {12, 22}}},
      {"escape", Key(SDLK_ESCAPE), InputEvent{Type::BACK, {}}},
      {"escape held down", Key(SDLK_ESCAPE, true), std::nullopt},
      {"a phone's back key", Key(SDLK_AC_BACK), InputEvent{Type::BACK, {}}},
      {"another key", Key(SDLK_SPACE), std::nullopt},
      {"the app goes to the background", Plain(SDL_APP_WILLENTERBACKGROUND), InputEvent{Type::PAUSE, {}}},
      {"and its window is minimised", Window(SDL_WINDOWEVENT_MINIMIZED), std::nullopt},
      {"the app comes back", Plain(SDL_APP_DIDENTERFOREGROUND), InputEvent{Type::RESUME, {}}},
      {"and its window is restored", Window(SDL_WINDOWEVENT_RESTORED), std::nullopt},
      {"a desktop window is minimised", Window(SDL_WINDOWEVENT_MINIMIZED), InputEvent{Type::PAUSE, {}}},
      {"and restored", Window(SDL_WINDOWEVENT_RESTORED), InputEvent{Type::RESUME, {}}},
      // A browser hides the page's window when its tab is left or closed; the game may never get
      // another frame to save in.
      {"a browser tab is switched away from", Window(SDL_WINDOWEVENT_HIDDEN), InputEvent{Type::PAUSE, {}}},
      {"and back to", Window(SDL_WINDOWEVENT_SHOWN), InputEvent{Type::RESUME, {}}},
      {"the window closes", Plain(SDL_QUIT), InputEvent{Type::QUIT, {}}},
  };
  std::vector<InputEvent> out;
  // Takes out what opening the backend may have queued, so the first step sees just its own event.
  backend->PollEvents(out);
  for (const Step& step : steps) {
    SDL_Event event = step.event;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error, so this stops the test in both other cases.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    // Emptied before the pair of polls and not between them, so an event from either one counts.
    out.clear();
    // Polling stops at a pause for the frame, so what follows it comes a frame later.
    backend->PollEvents(out);
    backend->PollEvents(out);
    if (!step.want) {
      EXPECT_TRUE(out.empty()) << step.what << " gave " << Describe(out);
      continue;
    }
    // An assertion, not an expectation, because the checks below read out[0].
    ASSERT_EQ(out.size(), 1u) << step.what << " gave " << Describe(out);
    EXPECT_EQ(out[0].type, step.want->type) << step.what << " gave " << Describe(out);
    EXPECT_EQ(out[0].position, step.want->position) << step.what << " gave " << Describe(out);
    // Drawing has to stop with the pause and be wanted again after the resume, whichever SDL event
    // caused it.
    if (step.want->type == Type::PAUSE) {
      EXPECT_FALSE(backend->WantsDrawing()) << step.what;
    }
    if (step.want->type == Type::RESUME) {
      EXPECT_TRUE(backend->WantsDrawing()) << step.what;
    }
  }
}

}  // namespace
}  // namespace engine
