#include "engine/backend/sdl/SdlMain.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <thread>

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
  if (engine.dataFolder.empty()) engine.dataFolder = SdlDataFolder(options.dataDir);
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

}  // namespace

int RunWindowed(const RunOptions& options, const std::function<void()>& bootstrap) {
  std::unique_ptr<SdlBackend> backend = SdlBackend::OpenWindow(options.title, options.windowWidth, options.windowHeight);
  if (!backend) {
    LogError("the game cannot start without a window");
    return 1;
  }
  Engine engine(*backend, WithDataFolder(options));
  bootstrap();

  FrameStats stats;
  std::uint64_t shownBefore = backend->presents();
  Clock::time_point last = Clock::now();
  Clock::time_point deadline = last;
  double idleWait = 0;  // how long the loop last waited with nothing to do
  while (!engine.quitRequested()) {
    Clock::time_point start = Clock::now();
    // After an idle wait the step spans it, so that the timer that ended the wait is due.
    engine.Frame(std::min(SecondsBetween(last, start), std::max(kLongestStep, idleWait)));
    last = start;
    const std::uint64_t shown = backend->presents();
    const bool drawn = shown != shownBefore;
    shownBefore = shown;
    stats.Count(drawn);
    if (drawn || engine.scheduler().HasFrameWaiters()) {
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

  // At least one frame, so that there is a picture even after 0 seconds.
  const long frames = std::max(1L, std::lround(seconds / kFrameTime));
  for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.Frame(kFrameTime);
  const bool written = backend->SaveFrame(file);
  engine.SendApplicationQuit();
  if (!written) {
    LogError("the screenshot " + file + " was not written");
    return 1;
  }
  return 0;
}

}  // namespace engine
