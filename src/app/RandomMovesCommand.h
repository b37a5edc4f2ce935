#pragma once

#include <cstdint>

// `crumbleway --headless --level N --seed S --random-moves K`: plays K random legal moves on
// level N through real gestures, starting the level again whenever it ends or runs out of
// moves, checks the board after every move and prints one summary line. Returns 0 when every
// check held, 1 naming the first that did not (or a move that never settled), 2 when the level
// cannot be opened.
int RunRandomMoves(int level, std::uint64_t seed, int moves);
