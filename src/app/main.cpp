#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/BotCommand.h"
#include "app/BotGame.h"
#include "app/CheckLevelCommand.h"
#include "app/CommandLine.h"
#include "app/LevelWatcher.h"
#include "app/ContactSheetCommand.h"
#include "app/MapScreen.h"
#include "app/PageProbe.h"
#include "app/PlayScreen.h"
#include "app/RandomMovesCommand.h"
#include "app/Replay.h"
#include "app/SpriteSet.h"
#include "app/TitleScreen.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlMain.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page's script asks the running game through this; see PageProbe.h.
extern "C" EMSCRIPTEN_KEEPALIVE const char* crumbleway_ask(const char* question) {
  static std::string answer;
  answer = engine::Engine::Exists() ? AnswerPage(question) : "null";
  return answer.c_str();
}
#endif

namespace {

// A new game each launch unless a seed is asked for; microseconds stay a number --seed accepts.
std::uint64_t Seed(const CommandLine& options) {
  if (options.seedGiven) return options.seed;
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
}

engine::RunOptions MakeRunOptions(const CommandLine& options) {
  engine::RunOptions run;
  run.engine.seed = Seed(options);
  run.dataDir = options.dataDir;
  run.windowWidth = options.width;
  run.windowHeight = options.height;
  return run;
}

int gLevel = 0;  // 0: start on the title screen, or the map with gMap
bool gMap = false;
int gOpenedLevel = 0;  // a replay's progress at its start; 0 keeps the saved one
// A screenshot shows one picture: preparing the rest of the set on worker threads would only make
// the picture depend on how far they got (a picture they finish replaces the one drawn first).
bool gPrepareSpriteSet = true;
bool gOffline = false;
bool gWatch = false;

void Bootstrap() {
  if (gOffline) engine::Engine::Get().SetNetworkReachable(false);
  if (gPrepareSpriteSet) PrepareSpriteSet();
  if (gMap) {
    RegisterScreens();
    engine::Engine::Get().LoadScreen(kMapScreen);
    return;
  }
  if (!StartRecordedGame(gLevel, gOpenedLevel)) {
    engine::Engine::Get().LoadScreen(kTitleScreen);
    return;
  }
  if (gWatch) LevelWatcher::Create();
}

// `--replay FILE` in the window: the recording's frames at their own pace, then the player's.
int ReplayInWindow(const std::string& path) {
  Replay replay;
  if (!LoadReplay(path, replay)) return 2;
  gLevel = replay.level;
  gOpenedLevel = replay.openedLevel;
  gOffline = !replay.network;
  if (const int refused = CheckStart(gLevel)) return refused;
  engine::RunOptions run;
  run.engine.seed = replay.seed;
  run.keepNothing = true;
  run.windowWidth = static_cast<int>(replay.screen.x);
  run.windowHeight = static_cast<int>(replay.screen.y);
  ReplayFeeder feeder(replay);
  run.tap = &feeder;
  std::size_t next = 0;
  bool told = false;
  int code = 0;
  run.scriptedStep = [&](double& dt) {
    if (!feeder.difference().empty() && !told) {
      std::fprintf(stderr, "crumbleway: %s: the game parts from the recording at %s\n", path.c_str(),
                   feeder.difference().c_str());
      told = true;
      code = 1;
    }
    if (next >= replay.frames.size()) {
      if (!told) std::printf("replay %s: %zu frames, %s, as recorded; the game is yours now\n", path.c_str(),
                             replay.frames.size(), GameState().c_str());
      // Said at once: the game goes on, and whoever watches the output should not wait for its end.
      std::fflush(stdout);
      told = true;
      return false;
    }
    const Replay::Frame& frame = replay.frames[next++];
    ApplyBetweenFrames(frame);
    dt = frame.dt;
    return true;
  };
  const int ran = engine::RunWindowed(run, Bootstrap);
  return ran != 0 ? ran : code;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // Under a file-size limit a write past it would kill the game at its first save, leaving a
  // temporary behind; ignored, the write fails and is handled as any failed save.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "crumbleway: %s (crumbleway --help lists the options)\n", parsed.error.c_str());
    return 2;
  }
  const CommandLine& options = parsed.options;
  engine::SetVerboseLog(options.verbose);
  if (options.help) {
    std::fputs(Usage(), stdout);
    return 0;
  }
  if (options.record) {
    if (const std::string why = WhyNoReplayAt(*options.record); !why.empty()) {
      std::fprintf(stderr, "crumbleway: %s: cannot record the replay there: %s\n", options.record->c_str(), why.c_str());
      return 2;
    }
  }
  if (options.checkLevelGiven) return RunCheckLevel(options.checkLevel, options.json);
  if (options.contactSheet || options.writeTiles) {
    if (options.contactSheet && RunContactSheet(*options.contactSheet) != 0) return 1;
    return options.writeTiles ? RunWriteTiles(*options.writeTiles) : 0;
  }
  if (options.botGiven) {
    BotOptions bot;
    bot.levels = options.bot;
    if (!ParseBotPolicy(options.policy, bot.policy)) return 2;
    bot.games = options.games;
    bot.seed = Seed(options);
    bot.jobs = options.jobs;
    bot.rollouts = options.rollouts;
    bot.reportDir = options.report;
    bot.record = options.record;
    return RunBot(bot);
  }
  if (options.replay) {
    if (options.headless) return RunReplayHeadless(*options.replay);
    return ReplayInWindow(*options.replay);
  }
  if (options.headless)
    return RunRandomMoves(options.level.value_or(999), Seed(options), *options.randomMoves, options.dataDir, "",
                          options.record);
  gLevel = options.level.value_or(0);
  gMap = options.map;
  gOffline = options.offline;
  // A bad tuning file or level stops the start with its message instead of showing the title.
  if (const int refused = CheckStart(gLevel)) return refused;
  gWatch = options.watch;

  engine::RunOptions run = MakeRunOptions(options);
  gPrepareSpriteSet = !options.screenshot;
  if (options.screenshot)
    return engine::RunScreenshot(*options.screenshot, options.after, options.width, options.height, run, Bootstrap);
  if (!options.record) return engine::RunWindowed(run, Bootstrap);
  ReplayRecorder recorder(run.engine.seed, gLevel);
  run.tap = &recorder;
  const int code = engine::RunWindowed(run, Bootstrap);
  if (recorder.replay().frames.empty()) return code;
  return recorder.Write(*options.record) ? code : 1;
}
