#pragma once

#include <string>
#include <vector>

struct LevelData;

// What is wrong with a tutorial level's layout for the swaps its steps teach, one line each; empty
// when it fits (and for a level that teaches nothing). Read from the fixed pieces only, as the
// random ones can be anything: before any step no run of fixed cookies stands; each taught swap
// exchanges two movable fixed cookies of different colours and lines up exactly one run of three
// fixed cookies through a swapped cell, that no random piece can lengthen; the swaps so far do
// not meet every target; and the steps cover, open and gate the board as the swaps need.
[[nodiscard]] std::vector<std::string> TutorialLevelFaults(const LevelData& level, int number);
