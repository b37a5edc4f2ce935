// libFuzzer target: any bytes given to the replay reader are read into a replay whose every
// number lies in its range, or refused with a reason; what is read writes out as text that reads
// back to the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Replay.h"

namespace {

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

bool Finite(engine::Vec2 v, float limit) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= limit && std::fabs(v.y) <= limit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Replay replay;
  const std::string fault = replay.Parse(text);
  if (!fault.empty()) return 0;
  Require(!replay.frames.empty());
  Require(replay.level >= 0 && replay.level <= 9999 && replay.openedLevel >= 0 && replay.openedLevel <= 10000);
  Require(Finite(replay.screen, 16384) && replay.screen.x >= 1 && replay.screen.y >= 1);
  for (const Replay::Frame& frame : replay.frames) {
    Require(std::isfinite(frame.dt) && frame.dt >= 0 && frame.dt <= 3600);
    Require(Finite(frame.screen, 16384) && frame.screen.x >= 1 && frame.screen.y >= 1);
    for (const engine::InputEvent& event : frame.events) Require(Finite(event.position, 1e6f));
    for (const int level : frame.opens) Require(level >= 1 && level <= 9999);
  }
  for (const auto& [number, state] : replay.states) Require(number >= 1 && number <= replay.frames.size());
  const std::string written = replay.Text();
  Replay again;
  Require(again.Parse(written).empty());
  Require(again.Text() == written);
  return 0;
}
