#pragma once

#include <string>
#include <vector>

#include "match/LegalMoves.h"

class Board;
namespace engine {
class Random;
}

// How the bot picks its moves.
enum class BotPolicy { RANDOM, GREEDY, SEARCH };

[[nodiscard]] const char* NameOf(BotPolicy policy);
// False when `name` is none of random, greedy, search.
[[nodiscard]] bool ParseBotPolicy(const std::string& name, BotPolicy& out);

// What an exchange does at once, read off the board before it is made: the level's targets it
// serves, the specials it makes or sets off, the pieces it clears. Cascades are left out.
struct MoveValue {
  int targets = 0;
  int specials = 0;
  int cleared = 0;
  int depth = 0;  // rows under the top of the cleared cells: more falls above them, more cascades
  [[nodiscard]] bool operator<(const MoveValue& other) const;
  [[nodiscard]] bool operator==(const MoveValue& other) const = default;
};

[[nodiscard]] MoveValue ValueOf(const Board& board, const SwapMove& move);

// A legal move, each as likely.
[[nodiscard]] SwapMove PickRandomMove(const std::vector<SwapMove>& moves, engine::Random& picker);
// The move worth most, targets first, then specials, then pieces cleared; a draw among equals.
[[nodiscard]] SwapMove PickGreedyMove(const Board& board, const std::vector<SwapMove>& moves, engine::Random& picker);
