#include <cstdio>
#include <string>
#include <vector>

#include "app/CheckLevelCommand.h"
#include "app/CommandLine.h"
#include "app/TitleScreen.h"
#include "engine/Engine.h"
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

void Bootstrap() {
  RegisterTitleScreen();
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

  engine::RunOptions run = MakeRunOptions(options);
  if (options.screenshot)
    return engine::RunScreenshot(*options.screenshot, options.after, options.width, options.height, run, Bootstrap);
  return engine::RunWindowed(run, Bootstrap);
}
