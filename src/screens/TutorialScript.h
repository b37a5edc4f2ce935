#pragma once

#include <string>
#include <vector>

#include "content/Enums.h"

// What a tutorial step's overlay does with the board.
enum class TutorialStepKind {
  COVER,  // a mask over all of it: the player reads and taps next; no swap
  GATE,   // a mask with only the two cells of the taught swap open
  OPEN,   // no mask: a word of advice, any swap, next ends the tutorial
  POINT,  // no mask: an arrow on one button and a line; any tap elsewhere ends it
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

// The booster a level brings in, shown to the player once by a pointing step: an in-level one at
// the level that unlocks its button (on the play screen), a begin booster at the level its slot of
// the level popup opens from (on the map). NONE when the level brings none on that screen.
[[nodiscard]] BOOSTER_TYPE BoosterIntroducedAt(int level);
[[nodiscard]] BOOSTER_TYPE BeginBoosterIntroducedAt(int level);
// What the pointing step says of the booster, in one line.
[[nodiscard]] const char* BoosterStepText(BOOSTER_TYPE booster);
// The template of the booster's pointing step, and the name a shown one carries.
[[nodiscard]] std::string BoosterStepPath(BOOSTER_TYPE booster);
[[nodiscard]] std::string BoosterStepName(BOOSTER_TYPE booster);
// The preference that remembers the step was shown: each booster is brought in once.
[[nodiscard]] std::string BoosterStepShownKey(BOOSTER_TYPE booster);
