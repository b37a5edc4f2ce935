#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/FrameTap.h"

namespace engine {

struct RunOptions {
  EngineOptions engine;                // an empty dataFolder is resolved from dataDir
  std::optional<std::string> dataDir;  // --data-dir
  int windowWidth = 540;               // screen points; the drawing may have more pixels
  int windowHeight = 960;
  std::string title = "Crumbleway";
  bool keepNothing = false;  // no data folder at all, as a replay plays from no saved progress
  FrameTap* tap = nullptr;   // sees every frame (a replay's recorder or feeder); not owned
  // While it returns true it sets the step of each next frame in place of the clock's (a replay
  // played back at its own pace); once it returns false the clock takes over.
  std::function<bool(double& dt)> scriptedStep;
};

// Opens the window, makes the engine, calls `bootstrap` (which registers the screens and loads
// the first), then runs frames of real time until the game quits. Returns the exit code.
int RunWindowed(const RunOptions& options, const std::function<void()>& bootstrap);

// The same without a display: runs frames of 1/60 s of game time until `seconds` have passed,
// then writes the last frame, `width` × `height` pixels, to `file` as a PNG. Returns the exit
// code, non-zero (with the reason logged) when the picture cannot be made or written.
int RunScreenshot(const std::string& file, double seconds, int width, int height, const RunOptions& options,
                  const std::function<void()>& bootstrap);

}  // namespace engine
