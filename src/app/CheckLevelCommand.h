#pragma once

#include <string>
#include <vector>

// `crumbleway --check-level [--json] FILE.json …`: loads each file with the game's loader. For
// each level it prints one line to stdout, "ok  FILE  9×9, 30 moves, 5 colours, targets: …",
// followed by the level's warnings, or with `json` the level's full summary as one JSON line; a
// refused level gets one line on stderr naming the file and the reason. A Tiled tileset is
// skipped with a note, so that a glob over a level folder works. Returns 0 when every level
// loaded, 1 otherwise.
int RunCheckLevel(const std::vector<std::string>& files, bool json = false);
