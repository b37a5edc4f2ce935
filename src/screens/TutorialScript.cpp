/*
 * Holds the tutorial texts by level and builds the names that go with them. A caller gets a
 * level's steps from TutorialScript, then passes the same level and step number to the two name
 * functions to find the overlay's template and the shown object. Steps count from 1 there, while
 * the vector starts at 0.
 */
#include "screens/TutorialScript.h"

#include <map>

namespace {

using K = TutorialStepKind;

const std::map<int, std::vector<TutorialStep>>& Scripts() {
  // Built on the first call and kept for the whole run, so references into it stay valid.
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
  // A lasting empty list, because the function returns a reference and a local one would be gone.
  static const std::vector<TutorialStep> none;
  const auto& scripts = Scripts();
  const auto it = scripts.find(level);
  return it == scripts.end() ? none : it->second;
}

// Level 2, step 1 gives "Prefabs/PlayScene/Help/Level2Step1"; the template has to be registered
// under exactly this spelling.
std::string TutorialOverlayPath(int level, int step) {
  return "Prefabs/PlayScene/Help/Level" + std::to_string(level) + "Step" + std::to_string(step);
}

// Level 2, step 1 gives "Level 2 Step 1", with spaces, unlike the path.
std::string TutorialOverlayName(int level, int step) {
  return "Level " + std::to_string(level) + " Step " + std::to_string(step);
}
