#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class LevelLoader;

// `crumbleway --headless --level N --seed S --random-moves K`: plays K random legal moves on
// level N through real gestures, starting the level again whenever it ends or runs out of
// moves, checks the board after every move and prints one summary line. Returns 0 when every
// check held, 1 naming the first that did not (or a move that never settled, or a level that
// offers no move however often it starts again), 2 when the level cannot be opened.
// With a data folder the game keeps its progress there as the window does (a won level is
// saved); without one it keeps nothing. `assetFolder` empty: the game's own assets.
// With `record` the game's replay is written there at the end; a soak that fails writes its
// replay in any case (to `record`, else soak-level-N-seed-S.replay in the working folder).
int RunRandomMoves(int level, std::uint64_t seed, int moves, const std::optional<std::string>& dataDir = {},
                   const std::string& assetFolder = "", const std::optional<std::string>& record = {});

// The same soak, keeping nothing, on boards that `makeBoard` writes into the level loader (as a
// level file would, `level` included, which must not be 0) before every start; for tests that
// play generated boards.
int RunRandomMoves(const std::function<void(LevelLoader&)>& makeBoard, std::uint64_t seed, int moves);
