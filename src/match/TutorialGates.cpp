/*
 * Looks up in a fixed table which exchange a tutorial step allows, by level and step or for a
 * whole level.
 */
#include "match/TutorialGates.h"

namespace {

// Both halves of an entry describe one exchange. In the first, 14 - 5 = 9 is the board width, so
// cell 5 is row 0, column 5 and cell 14 lies right below it.
constexpr TutorialGate kTutorialGates[] = {
    {1, 2, 5, SWAP_DIRECTION::BOTTOM, 14, SWAP_DIRECTION::TOP},
    {2, 1, 10, SWAP_DIRECTION::BOTTOM, 17, SWAP_DIRECTION::TOP},
    {2, 2, 19, SWAP_DIRECTION::BOTTOM, 26, SWAP_DIRECTION::TOP},
    {3, 1, 14, SWAP_DIRECTION::BOTTOM, 22, SWAP_DIRECTION::TOP},
    {3, 2, 38, SWAP_DIRECTION::BOTTOM, 46, SWAP_DIRECTION::TOP},
    {3, 3, 18, SWAP_DIRECTION::BOTTOM, 26, SWAP_DIRECTION::TOP},
    {3, 4, 26, SWAP_DIRECTION::BOTTOM, 34, SWAP_DIRECTION::TOP},
    {4, 1, 36, SWAP_DIRECTION::RIGHT, 37, SWAP_DIRECTION::LEFT},
    {4, 2, 52, SWAP_DIRECTION::RIGHT, 53, SWAP_DIRECTION::LEFT},
    {5, 1, 42, SWAP_DIRECTION::RIGHT, 43, SWAP_DIRECTION::LEFT},
    {6, 1, 45, SWAP_DIRECTION::RIGHT, 46, SWAP_DIRECTION::LEFT},
};

}  // namespace

const TutorialGate* FindTutorialGate(int level, int step) {
  for (const TutorialGate& gate : kTutorialGates)
    if (gate.level == level && gate.step == step) return &gate;
  return nullptr;
}

std::vector<TutorialGate> TutorialGatesOf(int level) {
  std::vector<TutorialGate> gates;
  // Step order comes from the table's own order; nothing is sorted here.
  for (const TutorialGate& gate : kTutorialGates)
    if (gate.level == level) gates.push_back(gate);
  return gates;
}
