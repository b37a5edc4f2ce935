#include "engine/backend/sdl/SdlMain.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlDataFolder.h"

namespace engine {
namespace {

// A long stall (a debugger, a slow load) must not throw the game a huge step.
constexpr double kLongestStep = 0.1;
constexpr double kFrameTime = 1.0 / 60;
constexpr int kLargestPicture = 16384;

EngineOptions WithDataFolder(const RunOptions& options) {
  EngineOptions engine = options.engine;
  if (engine.dataFolder.empty()) engine.dataFolder = SdlDataFolder(options.dataDir);
  return engine;
}

double SecondsBetween(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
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

  Uint64 last = SDL_GetPerformanceCounter();
  while (!engine.quitRequested()) {
    Uint64 start = SDL_GetPerformanceCounter();
    engine.Frame(std::min(SecondsBetween(last, start), kLongestStep));
    last = start;
    // Some setups report vsync and do not wait for it, and a hidden window draws nothing, so
    // frames are held to 60 a second as well; with real vsync at 60 Hz there is nothing to spare.
    double spare = kFrameTime - SecondsBetween(start, SDL_GetPerformanceCounter());
    if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000));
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
