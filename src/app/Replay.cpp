/*
 * Turns a running game into a text recording and plays one back to find the first frame where the
 * game goes another way. Both sides hook into the engine's frame: the recorder notes step, screen
 * and input before it and any new board state after it, while the feeder swaps in the recorded
 * input before it and compares the state after it. Replay::Text and Replay::Parse share one line
 * format and must change together. Headless playback builds an engine from the recorded seed,
 * starts the game and runs the recorded frames until they end or one differs.
 */
#include "app/Replay.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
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

// Parse wants this line letter for letter, so changing it makes every recording already written
// unreadable.
constexpr const char* kMagic = "crumbleway replay 1";

// Mixes in one byte at a time, xor before multiply, so the order of the input counts as well as
// its content. The results are stored in recordings: another constant or byte order would make old
// files differ from an unchanged game.
struct Hash {
  std::uint64_t value = 1469598103934665603ull;
  // Takes all eight bytes, lowest first, by shifting, so the result does not depend on the
  // machine's byte order.
  void Add(std::uint64_t x) {
    for (int k = 0; k < 8; ++k) {
      value ^= (x >> (8 * k)) & 0xFF;
      value *= 1099511628211ull;
    }
  }
  void Add(const std::string& text) {
    for (const unsigned char c : text) {
      value ^= c;
      value *= 1099511628211ull;
    }
  }
  [[nodiscard]] std::string Hex() const {
    // Sixteen hex digits and the closing zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
  }
};

// A file that cannot be read gives "none", so one missing both at recording and at playback counts
// as unchanged.
[[nodiscard]] std::string FileHash(const std::string& relative) {
  const std::optional<std::string> text = engine::ReadFile(engine::Engine::Get().AssetPath(relative));
  if (!text) return "none";
  Hash hash;
  hash.Add(*text);
  return hash.Hex();
}

// Nine significant digits bring a float back exactly and seventeen a double. Fewer would let
// playback run with slightly different steps or positions and drift from the recording.
[[nodiscard]] std::string Number(double value, int digits) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

// These words are the file format: Text writes them and Parse looks them up here. Null marks an
// event that is not recorded, so it must be filtered out with Replayable before Text appends the
// name to a string.
[[nodiscard]] const char* EventName(engine::InputEvent::Type type) {
  using Type = engine::InputEvent::Type;
  switch (type) {
    case Type::POINTER_DOWN: return "down";
    case Type::POINTER_MOVE: return "move";
    case Type::POINTER_UP: return "up";
    case Type::BACK: return "back";
    case Type::PAUSE: return "pause";
    case Type::RESUME: return "resume";
    case Type::QUIT: break;
  }
  return nullptr;
}

[[nodiscard]] bool HasPosition(engine::InputEvent::Type type) {
  using Type = engine::InputEvent::Type;
  return type == Type::POINTER_DOWN || type == Type::POINTER_MOVE || type == Type::POINTER_UP;
}

// Quitting is the viewer's business, not the game's: it is neither recorded nor replaced.
[[nodiscard]] bool Replayable(const engine::InputEvent& event) { return EventName(event.type) != nullptr; }

// The whole word has to be a number: "12" passes, "12x" and an empty word do not. Ranges are left
// to the caller.
[[nodiscard]] bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return *end == '\0';
}

}  // namespace

// Each node adds three values, zeros where it is missing or bare, so a piece that moves to another
// node changes the hash. Type and colour share one value: type 2 with colour 3 gives 2 * 64 + 3 =
// 131, distinct from other pairs as long as colours stay below 64. Whatever is not included here
// can differ in playback unnoticed until it affects one of these values.
std::string GameState() {
  const Board* board = Board::Instance;
  if (!board) return "screen " + engine::Engine::Get().activeScreenName();
  Hash pieces;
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

// The screen line comes last in the header because Parse takes it as the header's end. In the
// body, whatever belongs to a frame stands before its "frame" line, which closes it; the state
// follows, naming its frame by number.
std::string Replay::Text() const {
  std::string out = std::string(kMagic) + "\n";
  out += "seed " + std::to_string(seed) + "\n";
  out += "level " + std::to_string(level) + "\n";
  if (openedLevel > 0) out += "opened " + std::to_string(openedLevel) + "\n";
  out += "tuning " + tuningHash + "\n";
  out += "levelfile " + levelHash + "\n";
  if (!assetFolder.empty()) out += "assets " + assetFolder + "\n";
  out += "screen " + Number(screen.x, 9) + " " + Number(screen.y, 9) + "\n";
  // Sizes are written only when they change. With frames 1 and 2 at the header's 540 x 960 and
  // frame 3 at 400 x 700, the body holds a single screen line, just before frame 3.
  engine::Vec2 shown = screen;
  std::uint64_t number = 0;
  for (const Frame& frame : frames) {
    ++number;
    if (frame.screen.x != shown.x || frame.screen.y != shown.y) {
      shown = frame.screen;
      out += "screen " + Number(shown.x, 9) + " " + Number(shown.y, 9) + "\n";
    }
    for (const int level : frame.opens) out += "open " + std::to_string(level) + "\n";
    if (frame.dropTutorial) out += "notutorial\n";
    for (const engine::InputEvent& event : frame.events) {
      out += EventName(event.type);
      if (HasPosition(event.type)) out += " " + Number(event.position.x, 9) + " " + Number(event.position.y, 9);
      out += "\n";
    }
    out += "frame " + Number(frame.dt, 17) + "\n";
    if (const auto state = states.find(number); state != states.end())
      out += "state " + std::to_string(number) + " " + state->second + "\n";
  }
  return out;
}

// Collects lines into `pending` until a "frame" line stores it, so steps after the last frame line
// are dropped. The old content is cleared first, and a failure leaves whatever was read up to the
// faulty line.
std::string Replay::Parse(const std::string& text) {
  *this = Replay();
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  auto at = [&lineNumber](const std::string& why) { return "line " + std::to_string(lineNumber) + ": " + why; };
  if (!std::getline(in, line) || line != kMagic) return "it is not a replay (its first line is not \"" + std::string(kMagic) + "\")";
  lineNumber = 1;
  Frame pending;
  pending.screen = screen;
  bool headerDone = false;
  while (std::getline(in, line)) {
    ++lineNumber;
    std::istringstream words(line);
    std::string word;
    words >> word;
    std::string a, b, rest;
    words >> a >> b;
    double x = 0, y = 0;
    if (word.empty()) continue;
    // The folder is cut from the line, not taken as a word, because it may contain spaces; "assets
    // " is 7 characters long.
    if (!headerDone && word == "assets") {
      if (line.size() <= 7) return at("assets needs a folder");
      assetFolder = line.substr(7);
      continue;
    }
    if (!headerDone && word == "opened") {
      if (!ParseNumber(a, x) || x < 1 || x > 10000) return at("opened needs a level number");
      openedLevel = static_cast<int>(x);
      continue;
    }
    if (!headerDone && (word == "seed" || word == "level" || word == "tuning" || word == "levelfile")) {
      if (a.empty()) return at(word + " needs a value");
      if (word == "seed") {
        char* end = nullptr;
        // Read as an integer, since a double holds whole numbers exactly only up to 2^53 and a
        // seed may use all 64 bits.
        seed = std::strtoull(a.c_str(), &end, 10);
        if (*end != '\0') return at("the seed is not a number");
      } else if (word == "level") {
        if (!ParseNumber(a, x) || x < 0 || x > 9999) return at("the level is not a level number");
        level = static_cast<int>(x);
      } else {
        (word == "tuning" ? tuningHash : levelHash) = a;
      }
      continue;
    }
    if (word == "screen") {
      if (!ParseNumber(a, x) || !ParseNumber(b, y) || x < 1 || y < 1) return at("a screen needs a width and a height");
      pending.screen = {static_cast<float>(x), static_cast<float>(y)};
      // Only the first screen line sets the starting size; later ones are changes during the game.
      if (!headerDone) screen = pending.screen;
      headerDone = true;
      continue;
    }
    // From here on header words are no longer accepted: a late "seed" line is refused as an
    // unknown step.
    headerDone = true;
    if (word == "frame") {
      // Written as !(x >= 0) so that "nan", which strtod accepts, is refused too.
      if (!ParseNumber(a, x) || !(x >= 0) || x > 3600) return at("a frame needs its step in seconds");
      pending.dt = x;
      // The size stays in `pending` for the following frames, matching Text, which leaves out
      // repeated sizes. Input, opened levels and the tutorial mark belong to one frame and are
      // cleared.
      frames.push_back(pending);
      pending.events.clear();
      pending.opens.clear();
      pending.dropTutorial = false;
    } else if (word == "open") {
      if (!ParseNumber(a, x) || x < 1 || x > 9999) return at("open needs a level number");
      pending.opens.push_back(static_cast<int>(x));
    } else if (word == "notutorial") {
      pending.dropTutorial = true;
    } else if (word == "state") {
      // The search starts at the number, just past "state ", and finds the space behind it. In
      // "state 12 screen Map" that is position 8, so the state is "screen Map", spaces kept.
      const std::size_t start = line.find(' ', 6);
      if (!ParseNumber(a, x) || x < 1 || start == std::string::npos) return at("a state needs its frame and the state");
      states[static_cast<std::uint64_t>(x)] = line.substr(start + 1);
    } else {
      using Type = engine::InputEvent::Type;
      engine::InputEvent event;
      bool known = false;
      // QUIT is left out because its name is null and cannot be compared with a word.
      for (const Type type : {Type::POINTER_DOWN, Type::POINTER_MOVE, Type::POINTER_UP, Type::BACK, Type::PAUSE, Type::RESUME})
        if (word == EventName(type)) {
          event.type = type;
          known = true;
        }
      if (!known) return at("\"" + word + "\" is not a step of a replay");
      if (HasPosition(event.type)) {
        if (!ParseNumber(a, x) || !ParseNumber(b, y)) return at(word + " needs a position x y");
        event.position = {static_cast<float>(x), static_cast<float>(y)};
      }
      pending.events.push_back(event);
    }
  }
  if (frames.empty()) return "it holds no frame";
  return {};
}

// upper_bound finds the first state after `frame`, so the one before it is in force. With states
// at 1, 4 and 9, frames 4 to 8 all give the state of 4. Before the first state the result is
// empty, which the feeder takes as nothing to compare.
const std::string& Replay::StateAfter(std::uint64_t frame) const {
  static const std::string kNone;
  auto next = states.upper_bound(frame);
  if (next == states.begin()) return kNone;
  return std::prev(next)->second;
}

ReplayRecorder::ReplayRecorder(std::uint64_t seed, int level) {
  replay_.seed = seed;
  replay_.level = level;
}

void ReplayRecorder::BeforeFrame(std::uint64_t frame, double dt, std::vector<engine::InputEvent>& events) {
  if (replay_.frames.empty()) {
    replay_.tuningHash = TuningHash();
    replay_.levelHash = LevelHash(replay_.level);
    replay_.screen = engine::Engine::Get().backend().ScreenSize();
    // Without game data the value stays 0, and Text then leaves the line out.
    if (GameData::instance) replay_.openedLevel = GameData::instance->GetOpendedLevel();
    const std::string& assets = engine::Engine::Get().options().assetFolder;
    // Stored only when it is not the built-in folder, so an ordinary recording is not tied to a
    // path on one machine.
    if (assets != CRUMBLEWAY_ASSET_DIR) replay_.assetFolder = assets;
  }
  Replay::Frame& recorded = replay_.frames.emplace_back();
  recorded.dt = dt;
  recorded.screen = engine::Engine::Get().backend().ScreenSize();
  // Takes over what was noted since the previous frame and leaves the list empty, so each opening
  // is recorded once.
  recorded.opens.swap(pendingOpens_);
  recorded.dropTutorial = pendingDrop_;
  pendingDrop_ = false;
  for (const engine::InputEvent& event : events)
    if (Replayable(event)) recorded.events.push_back(event);
}

// Keeps a state only when it differs from the last one. BeforeFrame has already added the current
// frame, so the size of the list is its number, counted from 1.
void ReplayRecorder::AfterFrame(std::uint64_t frame) {
  std::string state = GameState();
  if (state == lastState_) return;
  lastState_ = state;
  replay_.states[replay_.frames.size()] = std::move(state);
}

bool ReplayRecorder::Write(const std::string& path) const { return engine::WriteFileAtomic(path, replay_.Text()); }

// framesRun_ is still the index of the frame about to run, as AfterFrame raises it; the two must
// be called in turn. Events that are not recorded, such as quitting, pass through from the
// backend.
void ReplayFeeder::BeforeFrame(std::uint64_t frame, double dt, std::vector<engine::InputEvent>& events) {
  gameTime_ += dt;
  if (framesRun_ >= replay_.frames.size()) return;
  std::vector<engine::InputEvent> kept;
  for (const engine::InputEvent& event : events)
    if (!Replayable(event)) kept.push_back(event);
  const Replay::Frame& recorded = replay_.frames[framesRun_];
  // A window that the desktop made smaller than the recording's screen shows the same picture
  // scaled, so a press lands on the same cell where it is scaled the same way.
  const engine::Vec2 shown = engine::Engine::Get().backend().ScreenSize();
  // A recording at 540 x 960 shown at 270 x 480 gives factors of 0.5, so a press at (200, 600)
  // arrives at (100, 300).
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
  // Raised before the lookup because states are numbered from 1.
  ++framesRun_;
  // Only the first difference is kept; later ones may merely follow from it.
  if (!difference_.empty()) return;
  // Frames without a state of their own are checked against the last one, so a change that comes
  // too early is caught as well.
  const std::string& expected = replay_.StateAfter(framesRun_);
  if (expected.empty()) return;
  const std::string now = GameState();
  if (now == expected) return;
  difference_ = "frame " + std::to_string(framesRun_) + " (" + Number(gameTime_, 6) + " s of game time): recorded \"" +
                expected + "\", now \"" + now + "\"";
}

bool LoadReplay(const std::string& path, Replay& replay) {
  std::string whyNot;
  const std::optional<std::string> text = engine::ReadFile(path, &whyNot);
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

// Levels are opened in recorded order, before the tutorial is removed. The first that fails to
// open ends the work with false.
bool ApplyBetweenFrames(const Replay::Frame& frame) {
  for (const int level : frame.opens)
    if (!OpenLevel(level)) return false;
  if (frame.dropTutorial)
    if (Help* help = Help::instance) engine::DestroyImmediate(help->gameObject());
  return true;
}

// Hashes the present files through the running engine's asset folder, so an engine must exist. The
// result only explains a difference and does not make a playback fail.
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
  engine::HeadlessBackend backend(replay.screen);
  engine::EngineOptions options{replay.seed, ""};
  if (!replay.assetFolder.empty()) options.assetFolder = replay.assetFolder;
  engine::Engine engine(backend, options);
  // The feeder keeps a reference to `replay`, which therefore has to outlive it.
  ReplayFeeder feeder(replay);
  engine.SetFrameTap(&feeder);
  // Played back headless, the board is all there is to compare: no ads are asked for.
  engine.SetNetworkReachable(false);
  // Failing to start the game, or to open a level again later, returns 2 like an unreadable file;
  // 1 is kept for a real difference.
  if (!StartRecordedGame(replay.level, replay.openedLevel)) return 2;
  for (const Replay::Frame& frame : replay.frames) {
    // Size first, then what happened between the frames, then the frame itself, during which the
    // feeder supplies the input.
    backend.SetScreenSize(frame.screen);
    if (!ApplyBetweenFrames(frame)) return 2;
    engine.Frame(frame.dt);
    if (!feeder.difference().empty()) break;
  }
  const std::string changed = ChangedFiles(replay);
  if (!feeder.difference().empty()) {
    engine::LogError(path + ": the game parts from the recording at " + feeder.difference() +
                     (changed.empty() ? "" : " (" + changed + ")"));
    return 1;
  }
  std::printf("replay %s: %zu frames, %s, as recorded\n", path.c_str(), replay.frames.size(), GameState().c_str());
  return 0;
}
