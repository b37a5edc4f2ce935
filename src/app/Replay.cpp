/*
 * Records a game frame by frame and plays it back, comparing a short text of the board's state
 * after each frame. The recorder and the feeder are both taps on the engine: one copies step,
 * input and changes between frames into a replay, the other puts that input back and keeps the
 * first state that differs. Both count frames from 1, so their states line up. Headless playback
 * applies each frame's screen size and between-frame changes before running it. Helpers hash the
 * files a game depends on, check where a replay can go and build the command that plays it.
 */
#include "app/Replay.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/BotGame.h"
#include "app/PlayScreen.h"
#include "board/Board.h"
#include "board/Cage.h"
#include "board/Node.h"
#include "board/Waffle.h"
#include "content/Configure.h"
#include "content/EnumNames.h"
#include "content/Item.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "progress/GameData.h"
#include "screens/Help.h"

namespace {

// Running 64-bit hash that xors in one byte and then multiplies, so the order of the bytes matters
// as well as their values.
struct Hash {
  std::uint64_t value = 1469598103934665603ull;
  void Add(std::uint64_t x) {
    // Lowest byte first by shifting, so the result does not depend on the machine's byte order.
    for (int k = 0; k < 8; ++k) {
      value ^= (x >> (8 * k)) & 0xFF;
      value *= 1099511628211ull;
    }
  }
  void Add(const std::string& text) {
    // Read as unsigned: a negative char would be sign-extended and flip the upper 56 bits too.
    for (const unsigned char c : text) {
      value ^= c;
      value *= 1099511628211ull;
    }
  }
  [[nodiscard]] std::string Hex() const {
    // Sixteen digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
  }
};

// Needs a running engine, whose asset folder the path is resolved against. An unreadable file
// gives "none", so one unreadable both at recording and at playback counts as unchanged.
[[nodiscard]] std::string FileHash(const std::string& relative) {
  const std::optional<std::string> text = engine::ReadFile(engine::Engine::Get().AssetPath(relative));
  if (!text) return "none";
  Hash hash;
  hash.Add(*text);
  return hash.Hex();
}

// Quitting is the viewer's business, not the game's: it is neither recorded nor replaced.
[[nodiscard]] bool Replayable(const engine::InputEvent& event) { return event.type != engine::InputEvent::Type::QUIT; }

// Six significant digits: 12.3456789 becomes "12.3457".
[[nodiscard]] std::string Seconds(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

std::string GameState() {
  const Board* board = Board::Instance;
  if (!board) return "screen " + engine::Engine::Get().activeScreenName();
  Hash pieces;
  // Each node adds three numbers, zeros where it is null or bare, so a piece that moves to another
  // cell changes the hash even when the set of pieces stays the same. An item of type 3 and color
  // 2 adds 3 * 64 + 2 = 194.
  for (const Node* node : board->nodes) {
    const Item* item = node ? node->item : nullptr;
    pieces.Add(item ? static_cast<std::uint64_t>(item->type) * 64 + static_cast<std::uint64_t>(item->color) : 0);
    pieces.Add(node && node->waffle ? static_cast<std::uint64_t>(node->waffle->type) : 0);
    pieces.Add(node && node->cage ? static_cast<std::uint64_t>(node->cage->type) : 0);
  }
  return "score " + std::to_string(board->score) + ", moves " + std::to_string(board->moveLeft) + ", " +
         std::string(NameOf(board->state)) + ", pieces " + pieces.Hex();
}

std::string TuningHash() { return FileHash(Configure::tuningFile); }
std::string LevelHash(int level) { return level == 0 ? "none" : FileHash("levels/" + std::to_string(level) + ".json"); }

ReplayRecorder::ReplayRecorder(std::uint64_t seed, int level) {
  replay_.seed = seed;
  replay_.level = level;
}

void ReplayRecorder::BeforeFrame(std::uint64_t frame, double dt, std::vector<engine::InputEvent>& events) {
  // The starting conditions are taken here because a soak makes its recorder before its engine
  // exists. Progress must be read before the first frame runs, as a level won later could change
  // it.
  if (replay_.frames.empty()) {
    replay_.tuningHash = TuningHash();
    replay_.levelHash = LevelHash(replay_.level);
    replay_.screen = engine::Engine::Get().backend().ScreenSize();
    if (GameData::instance) replay_.openedLevel = GameData::instance->GetOpendedLevel();
    // Ads take turns in the game (a banner, a popup over the board): whether they come is part of it.
    replay_.network = engine::Engine::Get().networkReachable();
    const std::string& assets = engine::Engine::Get().options().assetFolder;
    if (assets != CRUMBLEWAY_ASSET_DIR) replay_.assetFolder = assets;
  }
  Replay::Frame& recorded = replay_.frames.emplace_back();
  recorded.dt = dt;
  recorded.screen = engine::Engine::Get().backend().ScreenSize();
  // The new frame's list is empty, so the swap also clears the pending one and each reopening is
  // written down once.
  recorded.opens.swap(pendingOpens_);
  recorded.dropTutorial = pendingDrop_;
  pendingDrop_ = false;
  for (const engine::InputEvent& event : events)
    if (Replayable(event)) recorded.events.push_back(event);
}

void ReplayRecorder::AfterFrame(std::uint64_t frame) {
  std::string state = GameState();
  if (state == lastState_) return;
  lastState_ = state;
  // BeforeFrame has already added this frame, so the first is number 1. Only changes are stored:
  // with states at frames 1 and 40, frame 39 is still judged by the one from frame 1.
  replay_.states[replay_.frames.size()] = std::move(state);
}

bool ReplayRecorder::Write(const std::string& path) const {
  const std::string text = replay_.Text();
  // LoadReplay reads with the same bound, so a larger file could be written but never played back.
  if (text.size() > kMaxReplayBytes) {
    engine::LogError(path + ": the replay is not written: its " + std::to_string(replay_.frames.size()) +
                     " frames take more than a replay may hold (" + std::to_string(kMaxReplayBytes >> 20) +
                     " MiB); record a shorter game");
    return false;
  }
  return engine::WriteFileAtomic(path, text);
}

void ReplayFeeder::BeforeFrame(std::uint64_t frame, double dt, std::vector<engine::InputEvent>& events) {
  gameTime_ += dt;
  if (framesRun_ >= replay_.frames.size()) return;
  // Live input is dropped except for quitting, which stays ahead of the recorded events so that
  // the viewer can still leave.
  std::vector<engine::InputEvent> kept;
  for (const engine::InputEvent& event : events)
    if (!Replayable(event)) kept.push_back(event);
  const Replay::Frame& recorded = replay_.frames[framesRun_];
  // A window that the desktop made smaller than the recording's screen shows the same picture
  // scaled, so a press lands on the same cell where it is scaled the same way.
  const engine::Vec2 shown = engine::Engine::Get().backend().ScreenSize();
  // A press at (400, 600) recorded on 540 x 960 lands at (200, 300) on 270 x 480. A recorded size
  // of zero leaves the position unscaled instead of dividing by it.
  const float sx = recorded.screen.x > 0 ? shown.x / recorded.screen.x : 1;
  const float sy = recorded.screen.y > 0 ? shown.y / recorded.screen.y : 1;
  for (engine::InputEvent event : recorded.events) {
    event.position = {event.position.x * sx, event.position.y * sy};
    kept.push_back(event);
  }
  events.swap(kept);
}

void ReplayFeeder::AfterFrame(std::uint64_t frame) {
  if (framesRun_ >= replay_.frames.size()) return;
  // Counted before the comparison, to match the recorder's numbering, and still counted after a
  // difference is found, since BeforeFrame picks its input by this number.
  ++framesRun_;
  if (!difference_.empty()) return;
  // An empty text means no state was recorded up to this frame, so there is nothing to compare.
  const std::string& expected = replay_.StateAfter(framesRun_);
  if (expected.empty()) return;
  const std::string now = GameState();
  if (now == expected) return;
  difference_ = "frame " + std::to_string(framesRun_) + " (" + Seconds(gameTime_) + " s of game time): recorded \"" +
                expected + "\", now \"" + now + "\"";
}

bool LoadReplay(const std::string& path, Replay& replay) {
  std::string whyNot;
  // A long soak's recording is larger than the game's other files: it has a bound of its own.
  const std::optional<std::string> text = engine::ReadLargeFile(path, kMaxReplayBytes, &whyNot);
  if (!text) {
    engine::LogError(path + ": cannot read the replay: " + whyNot);
    return false;
  }
  if (const std::string fault = replay.Parse(*text); !fault.empty()) {
    engine::LogError(path + ": " + fault);
    return false;
  }
  return true;
}

bool ApplyBetweenFrames(const Replay::Frame& frame) {
  // OpenLevel replaces the screen only at the end of the frame, so a tutorial dropped in the same
  // call belongs to the screen still showing. The first level that cannot be opened ends the call.
  for (const int level : frame.opens)
    if (!OpenLevel(level)) return false;
  if (frame.dropTutorial)
    if (Help* help = Help::instance) engine::DestroyImmediate(help->gameObject());
  return true;
}

std::string ReplayCommand(const std::string& path) {
  // An empty path is never plain, which also keeps front() below from being called on an empty
  // string.
  bool plain = !path.empty();
  for (const char c : path)
    plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '/' || c == '.' || c == '_' || c == '-' || c == '+' || c == ',' || c == ':');
  if (plain && path.front() != '-') return "crumbleway --replay " + path;
  std::string quoted = "'";
  // An apostrophe cannot stand inside single quotes, so the quote is closed, an escaped apostrophe
  // added and the quote opened again: it's becomes 'it'\''s'.
  for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return "crumbleway --replay " + quoted + "'";
}

std::string WhyNoReplayAt(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A path where nothing exists yet passes both checks, and so does an existing regular file,
  // which the recording will replace.
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return "it is a folder";
  if (fs::exists(status) && !fs::is_regular_file(status)) return "it is not a regular file";
  fs::path folder = fs::path(path).parent_path();
  // A bare name such as game.replay has no parent part and means the working folder.
  if (folder.empty()) folder = ".";
  // A replay is written beside itself first and then renamed, so its folder must take new files.
  if (const std::string why = engine::WhyFolderUnusable(folder.string()); !why.empty())
    return fs::is_directory(folder, ec) ? "no file can be made in its folder " + folder.string() + " (" + why + ")"
                                        : "its folder " + folder.string() + " " +
                                              (fs::exists(folder, ec) ? "is not a folder" : "does not exist");
  return {};
}

// Hashes the present files through the running engine, so it has to be called while the engine
// playing the replay is alive.
std::string ChangedFiles(const Replay& replay) {
  std::string changed;
  if (replay.tuningHash != TuningHash()) changed = "the tuning file has changed since the recording";
  if (replay.levelHash != LevelHash(replay.level))
    changed += (changed.empty() ? "" : "; ") + std::string("level ") + std::to_string(replay.level) +
               "'s file has changed since the recording";
  return changed;
}

int RunReplayHeadless(const std::string& path) {
  Replay replay;
  if (!LoadReplay(path, replay)) return 2;
  // The feeder refers to the replay and does not copy it, so the replay is declared first and
  // outlives it.
  engine::HeadlessBackend backend(replay.screen);
  engine::EngineOptions options{replay.seed, ""};
  if (!replay.assetFolder.empty()) options.assetFolder = replay.assetFolder;
  engine::Engine engine(backend, options);
  ReplayFeeder feeder(replay);
  engine.SetFrameTap(&feeder);
  // Set before the game starts, as the soak does, so that the start already sees the recorded
  // setting.
  engine.SetNetworkReachable(replay.network);
  if (!StartRecordedGame(replay.level, replay.openedLevel)) return 2;
  for (const Replay::Frame& frame : replay.frames) {
    // Size and between-frame changes come before the frame because the recorder noted them as in
    // force when it began. Running with the recorded step keeps game time equal.
    backend.SetScreenSize(frame.screen);
    if (!ApplyBetweenFrames(frame)) return 2;
    engine.Frame(frame.dt);
    if (!feeder.difference().empty()) break;
  }
  // Changed files are named only as a likely cause beside a difference; a game that still matches
  // returns 0 without mentioning them.
  const std::string changed = ChangedFiles(replay);
  if (!feeder.difference().empty()) {
    engine::LogError(path + ": the game parts from the recording at " + feeder.difference() +
                     (changed.empty() ? "" : " (" + changed + ")"));
    return 1;
  }
  std::printf("replay %s: %zu frames, %s, as recorded\n", path.c_str(), replay.frames.size(), GameState().c_str());
  return 0;
}
