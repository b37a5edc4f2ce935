#pragma once

#include <string>
#include <vector>

// What a tutorial step's overlay does with the board.
enum class TutorialStepKind {
  COVER,  // a mask over all of it: the player reads and taps next; no swap
  GATE,   // a mask with only the two cells of the taught swap open
  OPEN,   // no mask: a word of advice, any swap, next ends the tutorial
};

struct TutorialStep {
  TutorialStepKind kind;
  const char* text;
};

// The steps of `level`'s tutorial in order (step 1 first); empty when the level teaches nothing.
[[nodiscard]] const std::vector<TutorialStep>& TutorialScript(int level);
// The template of step `step` (from 1) of `level`'s tutorial, and the name a shown step carries.
[[nodiscard]] std::string TutorialOverlayPath(int level, int step);
[[nodiscard]] std::string TutorialOverlayName(int level, int step);
