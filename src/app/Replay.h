#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/FrameTap.h"
#include "engine/Input.h"
#include "engine/Math.h"

// A game written down frame by frame: what it started from (seed, level, the tuning and level
// files' hashes, the screen) and every frame's step and input, with the state of the board each
// time it changed, so that playing it back can say where a changed game first parts from it.
struct Replay {
  struct Frame {
    double dt = 0;
    std::vector<engine::InputEvent> events;
    std::vector<int> opens;  // levels opened again just before this frame, as a soak does
    bool dropTutorial = false;  // the tutorial was taken off the screen just before this frame
    engine::Vec2 screen;     // the screen's size during the frame
  };
  std::uint64_t seed = 1;
  int level = 0;  // 0: the game started on the title screen
  int openedLevel = 0;  // the progress the game started with; 0 when not known
  std::string tuningHash;
  std::string levelHash;
  std::string assetFolder;  // empty: the game's own assets
  bool network = false;     // whether ads could be asked for, as in a window; a bot or a soak plays offline
  engine::Vec2 screen{540, 960};
  std::vector<Frame> frames;
  std::map<std::uint64_t, std::string> states;  // frame number (1 for the first) → the state it left

  [[nodiscard]] std::string Text() const;
  // Empty when `text` is a replay; else why not, naming the line.
  [[nodiscard]] std::string Parse(const std::string& text);
  // The state in force after frame `frame`: the last one written down at or before it.
  [[nodiscard]] const std::string& StateAfter(std::uint64_t frame) const;
};

// Far above a soak of ten thousand moves (about 18 MiB).
inline constexpr std::size_t kMaxReplayBytes = std::size_t{64} << 20;

// What a replay compares, in words: score, moves left, the board's state and a hash of its pieces.
[[nodiscard]] std::string GameState();
// Hashes of the files a game depends on, as a replay records them ("" when unreadable).
[[nodiscard]] std::string TuningHash();
[[nodiscard]] std::string LevelHash(int level);

// Writes down every frame of the engine it taps.
class ReplayRecorder : public engine::FrameTap {
 public:
  // The files' hashes and the screen are read at the first frame, from the engine then running.
  ReplayRecorder(std::uint64_t seed, int level);
  void BeforeFrame(std::uint64_t frame, double dt, std::vector<engine::InputEvent>& events) override;
  void AfterFrame(std::uint64_t frame) override;
  // The level is opened again before the next frame.
  void NoteOpen(int level) { pendingOpens_.push_back(level); }
  // The tutorial is taken off the screen before the next frame, as a soak does.
  void NoteDropTutorial() { pendingDrop_ = true; }
  [[nodiscard]] const Replay& replay() const { return replay_; }
  // False, with the reason logged, when the file cannot be written.
  bool Write(const std::string& path) const;

 private:
  Replay replay_;
  std::vector<int> pendingOpens_;
  bool pendingDrop_ = false;
  std::string lastState_;
};

// Puts a replay's input in place of the backend's, frame for frame, and compares the game's state
// after each frame with the recorded one. Past the recording's end, input is the backend's again.
class ReplayFeeder : public engine::FrameTap {
 public:
  explicit ReplayFeeder(const Replay& replay) : replay_(replay) {}
  void BeforeFrame(std::uint64_t frame, double dt, std::vector<engine::InputEvent>& events) override;
  void AfterFrame(std::uint64_t frame) override;
  // Frames run since the start; the first difference, in words (empty while there is none).
  [[nodiscard]] std::uint64_t framesRun() const { return framesRun_; }
  [[nodiscard]] const std::string& difference() const { return difference_; }

 private:
  const Replay& replay_;
  std::uint64_t framesRun_ = 0;
  double gameTime_ = 0;
  std::string difference_;
};

// `--replay FILE --headless`: plays the replay without a display. Prints where the game stands at
// the end; 0 when it matched the recording throughout, 1 naming the first frame that differs,
// 2 when the file cannot be read as a replay.
int RunReplayHeadless(const std::string& path);
// Reads a replay, or says in one line why not; false then.
bool LoadReplay(const std::string& path, Replay& replay);
// What a recording did to the game between two frames besides input: levels opened again, the
// tutorial taken away. Call before running the frame.
bool ApplyBetweenFrames(const Replay::Frame& frame);
// The command that plays the replay at `path` back, quoted for a shell whatever the name holds.
[[nodiscard]] std::string ReplayCommand(const std::string& path);
// Empty when a replay can be written to `path`; else what stands in the way, so that a game is not
// played for a recording that cannot be kept.
[[nodiscard]] std::string WhyNoReplayAt(const std::string& path);
// The differences between the files a replay was recorded with and the present ones, in words.
[[nodiscard]] std::string ChangedFiles(const Replay& replay);
