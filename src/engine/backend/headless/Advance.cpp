/*
 * Turns the engine's wait until its next event into one frame's unscaled step: 0.5 at time scale 2
 * gives 0.25, held within minStep and maxStep.
 */
#include "engine/backend/headless/Advance.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

double AdvanceToNextEvent(Engine& engine, double maxStep, double minStep) {
  double next = engine.TimeToNextEvent();
  double scale = engine.timeScale() > 0 ? engine.timeScale() : 1;
  double step = std::isfinite(next) ? next / scale : minStep;
  step = std::clamp(step, minStep, maxStep);
  engine.Frame(step);
  return step;
}

}  // namespace engine
