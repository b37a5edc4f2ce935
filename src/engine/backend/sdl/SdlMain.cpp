#include "engine/backend/sdl/SdlMain.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#elif defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/Log.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlDataFolder.h"

namespace engine {
namespace {

// A long stall (a debugger, a slow load) must not throw the game a huge step.
constexpr double kLongestStep = 0.1;
constexpr double kFrameTime = 1.0 / 60;
// An idle game still looks in this often, in case something changes that no timer announces.
constexpr double kLongestIdleWait = 0.25;
constexpr int kLargestPicture = 16384;

using Clock = std::chrono::steady_clock;

EngineOptions WithDataFolder(const RunOptions& options) {
  EngineOptions engine = options.engine;
  if (engine.dataFolder.empty() && !options.keepNothing) engine.dataFolder = SdlDataFolder(options.dataDir);
  return engine;
}

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// With CRUMBLEWAY_FRAME_STATS set, one line every 10 s: frames run and drawn, and the spacing of
// the drawn ones, so pacing and idling can be checked on a real display.
class FrameStats {
 public:
  FrameStats() : enabled_(std::getenv("CRUMBLEWAY_FRAME_STATS") != nullptr), start_(Clock::now()) {}
  void Count(bool drawn) {
    if (!enabled_) return;
    Clock::time_point now = Clock::now();
    ++run_;
    if (drawn) {
      if (drawn_ > 0) {
        double gap = SecondsBetween(lastDrawn_, now);
        shortest_ = std::min(shortest_, gap);
        longest_ = std::max(longest_, gap);
      } else {
        firstDrawn_ = now;
      }
      ++drawn_;
      lastDrawn_ = now;
    }
    double span = SecondsBetween(start_, now);
    if (span < 10) return;
    double drawnSpan = SecondsBetween(firstDrawn_, lastDrawn_);
    char line[256];
    std::snprintf(line, sizeof line,
                  "frames in %.2f s: %ld run, %ld drawn; drawn at %.3f per second (gaps %.2f to %.2f ms)", span, run_,
                  drawn_, drawn_ > 1 ? (drawn_ - 1) / drawnSpan : 0.0, drawn_ > 1 ? shortest_ * 1000 : 0.0,
                  longest_ * 1000);
    LogInfo(line);
    *this = FrameStats();
  }

 private:
  bool enabled_;
  Clock::time_point start_, firstDrawn_, lastDrawn_;
  long run_ = 0, drawn_ = 0;
  double shortest_ = 1e9, longest_ = 0;
};

// Sleeps until `when`, to well under a millisecond (SDL_Delay would cut to whole ones).
void SleepUntil(Clock::time_point when) {
  if (Clock::now() < when) std::this_thread::sleep_until(when);
}

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Left to itself SDL falls back to its offscreen driver when no display answers: a game nobody
// can see, using a core until it is killed. So only drivers that show a window are tried, and
// Wayland only when there can be a compositor to ask (asking without one prints a line of noise).
// A driver named in SDL_VIDEODRIVER is the user's choice and is left alone. Returns the reason
// when no window can be shown; on success the video subsystem is left started once.
std::string StartDisplay() {
  if (!Set("SDL_VIDEODRIVER")) {
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
      const std::string name = SDL_GetVideoDriver(i);
      if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
      if (name == "wayland" && !Set("WAYLAND_DISPLAY") && !Set("XDG_RUNTIME_DIR")) continue;
      drivers += (drivers.empty() ? "" : ",") + name;
    }
    if (drivers.empty()) drivers = "none";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return "";
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
    return "cannot open a window: there is no display (DISPLAY is not set); --screenshot FILE.png draws without one";
  const char* display = Set("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
  return std::string("cannot open a window on display ") + display + ": " + SDL_GetError();
}

// ALSA's library writes its own lines to stderr when there is no sound card, although the game
// already says in one line that it runs silent. SDL loads the same library, so its handler is
// the one set here.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

void QuietAlsa() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept open: the handler must stay
  if (alsa == nullptr) return;
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(IgnoreAlsa);
#endif
}

#if defined(__EMSCRIPTEN__)
// The browser owns the loop: it calls one frame per animation frame, and the page must get back
// control between frames, so everything the loop needs lives on the heap for as long as the page.
struct BrowserGame {
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<Engine> engine;
  std::uint64_t shownBefore = 0;
  Clock::time_point last;
  bool idle = false;
  double idleWait = 0;
  Clock::time_point wakeAt;
  bool toldPicture = false;
};

bool EventsWaiting() {
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

void EndInBrowser(BrowserGame* game) {
  emscripten_cancel_main_loop();
  game->engine->SendApplicationQuit();
  game->engine.reset();
  game->backend.reset();
  delete game;
  // The page says the game has ended, instead of keeping its last picture as if it had frozen.
  EM_ASM({ if (Module.crumblewayEnded) Module.crumblewayEnded(); });
}

// One frame, unless the game is idle and nothing it waits for is due.
void BrowserFrame(BrowserGame* game, bool forced) {
  const Clock::time_point now = Clock::now();
  if (game->idle && !forced && now < game->wakeAt && !game->backend->NeedsRepaint() && !EventsWaiting() &&
      !game->backend->HasWorkLeft())
    return;
  // After an idle spell the step spans it, so that the timer that ended it is due.
  game->engine->Frame(std::min(SecondsBetween(game->last, now), std::max(kLongestStep, game->idleWait)));
  game->last = now;
  const std::uint64_t shown = game->backend->presents();
  const bool drawn = shown != game->shownBefore;
  game->shownBefore = shown;
  if (!game->toldPicture && game->backend->shownPicture()) {
    game->toldPicture = true;
    EM_ASM({ if (Module.crumblewayShown) Module.crumblewayShown(); });
  }
  game->idle = !drawn && !game->engine->scheduler().HasFrameWaiters();
  game->idleWait = 0;
  if (game->idle) {
    const double scale = game->engine->timeScale();
    const double untilEvent =
        scale > 0 ? game->engine->TimeToNextEvent() / scale : std::numeric_limits<double>::infinity();
    game->idleWait = std::min(untilEvent, kLongestIdleWait);
    game->wakeAt = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(game->idleWait));
  }
  if (game->engine->quitRequested()) EndInBrowser(game);
}

// A hidden page gets no more animation frames, so the pause is played out at once, while the
// page can still save what the pause writes.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  if (event->hidden) BrowserFrame(static_cast<BrowserGame*>(data), true);
  return EM_FALSE;
}

int RunInBrowser(const RunOptions& options, const std::function<void()>& bootstrap) {
  auto game = std::make_unique<BrowserGame>();
  // The window is the page's viewport, and follows it from then on.
  game->backend = SdlBackend::OpenWindow(options.title, options.windowWidth, options.windowHeight);
  if (!game->backend) return 1;  // it has said why
  game->engine = std::make_unique<Engine>(*game->backend, WithDataFolder(options));
  bootstrap();
  game->last = Clock::now();
  BrowserGame* running = game.release();
  // Registered after SDL's own, so that the hidden window's event is already queued.
  emscripten_set_visibilitychange_callback(running, EM_FALSE, OnVisibilityChange);
  emscripten_set_main_loop_arg([](void* data) { BrowserFrame(static_cast<BrowserGame*>(data), false); }, running, 0,
                               EM_FALSE);
  return 0;
}
#endif

}  // namespace

int RunWindowed(const RunOptions& options, const std::function<void()>& bootstrap) {
#if defined(__EMSCRIPTEN__)
  return RunInBrowser(options, bootstrap);
#endif
  if (const std::string fault = StartDisplay(); !fault.empty()) {
    LogError(fault);
    return 1;
  }
  QuietAlsa();
  std::unique_ptr<SdlBackend> backend = SdlBackend::OpenWindow(options.title, options.windowWidth, options.windowHeight);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the backend holds its own start of it
  if (!backend) return 1;             // it has said why
  Engine engine(*backend, WithDataFolder(options));
  engine.SetFrameTap(options.tap);
  bootstrap();

  std::function<bool(double&)> script = options.scriptedStep;
  FrameStats stats;
  std::uint64_t shownBefore = backend->presents();
  Clock::time_point last = Clock::now();
  Clock::time_point deadline = last;
  double idleWait = 0;  // how long the loop last waited with nothing to do
  while (!engine.quitRequested()) {
    Clock::time_point start = Clock::now();
    double scripted = 0;
    if (script && !script(scripted)) script = nullptr;
    if (script) {
      engine.Frame(scripted);
      last = start;
      // At the recording's own pace, but a long wait in it (a bot's jump to the next event) is cut short.
      deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::min(scripted, 0.25)));
      if (deadline < Clock::now() - std::chrono::milliseconds(100)) deadline = Clock::now();
      SleepUntil(deadline);
      continue;
    }
    // After an idle wait the step spans it, so that the timer that ended the wait is due.
    engine.Frame(std::min(SecondsBetween(last, start), std::max(kLongestStep, idleWait)));
    last = start;
    const std::uint64_t shown = backend->presents();
    const bool drawn = shown != shownBefore;
    shownBefore = shown;
    stats.Count(drawn);
    if (drawn || engine.scheduler().HasFrameWaiters() || backend->HasWorkLeft()) {
      // Paced by deadlines, so sleeping a little long one frame is made up the next. Some setups
      // report vsync and do not wait for it, so the pace holds with vsync as well; with real vsync
      // at 60 Hz there is nothing left to sleep.
      idleWait = 0;
      deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameTime));
      Clock::time_point now = Clock::now();
      if (deadline < now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameTime)))
        deadline = now;  // fell well behind: start the pace again rather than rush to catch up
      SleepUntil(deadline);
      continue;
    }
    // Nothing moves: sleep until input, a window event or the next timed event.
    const double scale = engine.timeScale();
    const double untilEvent = scale > 0 ? engine.TimeToNextEvent() / scale : std::numeric_limits<double>::infinity();
    idleWait = std::min(untilEvent, kLongestIdleWait);
    backend->WaitForEvent(idleWait);
    deadline = Clock::now();
  }
  engine.SendApplicationQuit();
  return 0;
}

int RunScreenshot(const std::string& file, double seconds, int width, int height, const RunOptions& options,
                  const std::function<void()>& bootstrap) {
  if (width < 1 || height < 1 || width > kLargestPicture || height > kLargestPicture) {
    LogError("cannot make a screenshot of " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels: each side must be between 1 and " + std::to_string(kLargestPicture));
    return 1;
  }
  if (!(seconds >= 0) || seconds > 24 * 3600) {
    LogError("cannot make a screenshot after " + std::to_string(seconds) + " seconds of play");
    return 1;
  }
  std::unique_ptr<SdlBackend> backend = SdlBackend::OpenOffscreen(width, height);
  if (!backend) {
    LogError("cannot make the screenshot " + file + ": no offscreen picture to draw into");
    return 1;
  }
  Engine engine(*backend, WithDataFolder(options));
  bootstrap();

  // The first screen comes in at the end of a frame: that frame takes no time, so that the picture
  // after 0 seconds shows the screen rather than the empty window before it.
  if (engine.activeScreenIndex() < 0) engine.Frame(0);
  // At least one frame, so that there is a picture even after 0 seconds.
  const long frames = std::max(1L, std::lround(seconds / kFrameTime));
  for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.Frame(kFrameTime);
  const bool written = backend->SaveFrame(file);
  engine.SendApplicationQuit();
  return written ? 0 : 1;  // SaveFrame has said why not
}

}  // namespace engine
