#include <cstdio>
#include <string>
#include <vector>

#include "app/CheckLevelCommand.h"
#include "app/CommandLine.h"
#include "app/ContactSheetCommand.h"
#include "app/PlayScreen.h"
#include "app/RandomMovesCommand.h"
#include "app/SpriteSet.h"
#include "app/TitleScreen.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlMain.h"

namespace {

engine::RunOptions MakeRunOptions(const CommandLine& options) {
  engine::RunOptions run;
  run.engine.seed = options.seedGiven ? options.seed : 1;
  run.dataDir = options.dataDir;
  run.windowWidth = options.width;
  run.windowHeight = options.height;
  return run;
}

// The tuning file is read before any window opens, so a bad one stops the start with its message.
bool TuningUsable() {
  engine::HeadlessBackend backend;
  engine::Engine check(backend, {});
  return EnsureAppObjects();
}

int gLevel = 0;  // 0: start on the title screen

void Bootstrap() {
  PreloadSpriteSet();
  RegisterTitleScreen();
  if (gLevel > 0 && EnsureAppObjects()) {
    RegisterPlayScreen();
    if (OpenLevel(gLevel)) return;
  }
  engine::Engine::Get().LoadScreen(kTitleScreen);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "crumbleway: %s\n%s", parsed.error.c_str(), Usage());
    return 2;
  }
  const CommandLine& options = parsed.options;
  if (options.help) {
    std::fputs(Usage(), stdout);
    return 0;
  }
  if (options.checkLevelGiven) return RunCheckLevel(options.checkLevel);
  if (options.contactSheet) return RunContactSheet(*options.contactSheet);
  if (options.writeTiles) return RunWriteTiles(*options.writeTiles);
  if (options.headless) return RunRandomMoves(options.level.value_or(999), options.seedGiven ? options.seed : 1, *options.randomMoves,
                          options.dataDir);
  gLevel = options.level.value_or(0);
  if (!TuningUsable()) return 1;

  engine::RunOptions run = MakeRunOptions(options);
  if (options.screenshot)
    return engine::RunScreenshot(*options.screenshot, options.after, options.width, options.height, run, Bootstrap);
  return engine::RunWindowed(run, Bootstrap);
}
