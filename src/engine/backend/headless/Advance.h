#pragma once

namespace engine {

class Engine;

// Runs one frame that lands exactly on the next thing waiting (a routine's wake-up, a tween's
// start or end), so a bot does not sit through animations. When only frame or condition waits
// remain it steps by `minStep`; nothing is ever skipped past. Returns the step taken.
double AdvanceToNextEvent(Engine& engine, double maxStep = 1.0, double minStep = 1.0 / 1024);

}  // namespace engine
