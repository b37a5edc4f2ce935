#pragma once

#include <string>

// What a browser page's script may ask of the running game, for the page's own tests to play it
// the way a player does: where to touch, and what the game shows. Answers are JSON text:
//   "state"       the screen and its size in drawable pixels, lives, opened level, and the board's
//                 score, moves and state if any
//   "where NAME"  the centre of the shown UI element NAME in drawable pixels, or null
//   "moves"       every exchange that counts on the board, as drag start and end in drawable pixels
[[nodiscard]] std::string AnswerPage(const std::string& question);
