#pragma once

#include <vector>

#include "content/Enums.h"

// The one exchange a tutorial step allows, from either of its two cells (cell n is row n / width,
// column n % width of the level's board).
struct TutorialGate {
  int level;
  int step;
  int cellA;
  SWAP_DIRECTION directionA;  // where cellB lies, seen from cellA
  int cellB;
  SWAP_DIRECTION directionB;
};

// The gate of `step` on `level`, or nullptr when that step allows every swap.
[[nodiscard]] const TutorialGate* FindTutorialGate(int level, int step);
// Every gate of `level`, in step order.
[[nodiscard]] std::vector<TutorialGate> TutorialGatesOf(int level);
