/*
 * Holds the tutorial's wording and answers, for a level or a booster, which steps to show, which
 * template each uses and what name it carries. The functions keep no progress of their own: the
 * caller counts the steps and remembers which were shown. Lookups that find nothing give an empty
 * list, NONE or an empty text, so callers need no null check.
 */
#include "screens/TutorialScript.h"

#include <map>

#include "content/Configure.h"
#include "screens/Booster.h"

namespace {

using K = TutorialStepKind;

// Built on the first call and kept until the program ends, so the references and text pointers
// handed out stay valid. A level's entry order is its step order, and each entry needs an overlay
// template whose number matches its place.
const std::map<int, std::vector<TutorialStep>>& Scripts() {
  static const std::map<int, std::vector<TutorialStep>> scripts{
      {1,
       {{K::COVER, "Swap two cookies side by side to line up three or more of one colour."},
        {K::GATE, "Drag this cookie down to finish the row of three!"},
        {K::OPEN, "Well done! Collect the cookies of the targets before your moves run out."}}},
      {2,
       {{K::GATE, "Drag this cookie down to finish the row of oranges."},
        {K::GATE, "Now drag this one down to line up three greens."},
        {K::OPEN, "Line up four in a row for a striped cookie: it clears a whole line."}}},
      {3,
       {{K::GATE, "A cookie cleared on a waffle cracks one of its layers. Drag this cookie down."},
        {K::GATE, "Now crack the waffle down here."},
        {K::GATE, "Thick waffles take two hits. Drag this cookie down."},
        {K::GATE, "One more: drag this cookie down."},
        {K::OPEN, "Clear every waffle layer to win the level."}}},
      {4,
       {{K::GATE, "Match beside a marshmallow to break it. Swap these two."},
        {K::GATE, "Break the marshmallows on the other side too."},
        {K::OPEN, "Marshmallows only break when a match is made next to them."}}},
      {5,
       {{K::GATE, "A caged cookie cannot move, but a match through it breaks the cage. Swap these two."},
        {K::OPEN, "Break every cage to win."}}},
      {6,
       {{K::GATE, "Chocolate cracks one layer at a time when you match beside it. Swap these two."},
        {K::OPEN, "Crack every layer of chocolate to win."}}},
  };
  return scripts;
}

}  // namespace

const std::vector<TutorialStep>& TutorialScript(int level) {
  // Static because the function returns a reference; a local list would be gone by the time the
  // caller read it.
  static const std::vector<TutorialStep> none;
  const auto& scripts = Scripts();
  const auto it = scripts.find(level);
  return it == scripts.end() ? none : it->second;
}

// Steps count from 1 while the script's list counts from 0: level 3, step 2 gives
// "Prefabs/PlayScene/Help/Level3Step2" and goes with element 1 of the list.
std::string TutorialOverlayPath(int level, int step) {
  return "Prefabs/PlayScene/Help/Level" + std::to_string(level) + "Step" + std::to_string(step);
}

std::string TutorialOverlayName(int level, int step) {
  return "Level " + std::to_string(level) + " Step " + std::to_string(step);
}

BOOSTER_TYPE BoosterIntroducedAt(int level) {
  // If two boosters unlock at the same level, the one earlier in this list is returned and the
  // other is not reported.
  for (const BOOSTER_TYPE type : {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER, BOOSTER_TYPE::COLUMN_BREAKER,
                                  BOOSTER_TYPE::RAINBOW_BREAKER, BOOSTER_TYPE::OVEN_BREAKER})
    if (level >= 1 && Booster::UnlockLevel(type) == level) return type;
  return BOOSTER_TYPE::NONE;
}

BOOSTER_TYPE BeginBoosterIntroducedAt(int level) {
  const Configure* c = Configure::instance;
  // Levels below 1 are refused, so a setting of 0 can never match level 0.
  if (!c || level < 1) return BOOSTER_TYPE::NONE;
  if (c->beginFiveMovesLevel == level) return BOOSTER_TYPE::BEGIN_FIVE_MOVES;
  if (c->beginRainbowLevel == level) return BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER;
  if (c->beginBombBreakerLevel == level) return BOOSTER_TYPE::BEGIN_BOMB_BREAKER;
  return BOOSTER_TYPE::NONE;
}

const char* BoosterStepText(BOOSTER_TYPE booster) {
  switch (booster) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return "New booster! Tap it, then tap a piece to break it.";
    case BOOSTER_TYPE::ROW_BREAKER: return "New booster! Tap it, then a piece to clear its whole row.";
    case BOOSTER_TYPE::COLUMN_BREAKER: return "New booster! Tap it, then a piece to clear its whole column.";
    case BOOSTER_TYPE::RAINBOW_BREAKER: return "New booster! Tap it, then a cookie to clear all of its colour.";
    case BOOSTER_TYPE::OVEN_BREAKER: return "New booster! Tap it, then two pieces anywhere to trade them.";
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES: return "New! Tap to start this level with five extra moves.";
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER: return "New! Tap to start this level with a rainbow on the board.";
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER: return "New! Tap to start this level with a bomb cookie on the board.";
    // NONE leaves the switch for the empty text below, as would a value outside the cases. Having
    // no default lets the compiler warn when a new booster is not handled.
    case BOOSTER_TYPE::NONE: break;
  }
  return "";
}

std::string BoosterStepPath(BOOSTER_TYPE booster) {
  // The enum's number is part of the path, so renumbering BOOSTER_TYPE means renaming the
  // templates.
  return "Prefabs/PlayScene/Help/Booster" + std::to_string(static_cast<int>(booster));
}

std::string BoosterStepName(BOOSTER_TYPE booster) { return "Booster Step " + std::to_string(static_cast<int>(booster)); }

std::string BoosterStepShownKey(BOOSTER_TYPE booster) {
  // Also built on the enum's number: if the values shift, a remembered key would stand for another
  // booster, whose step would then be taken as shown.
  return "booster_step_shown_" + std::to_string(static_cast<int>(booster));
}
