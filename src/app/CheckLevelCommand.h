#pragma once

#include <string>
#include <vector>

// `crumbleway --check-level FILE.json …`: loads each file with the game's loader and prints one
// normalized JSON line per file to stdout, or the fault to stderr. Returns 0 when every file
// loaded, 1 otherwise.
int RunCheckLevel(const std::vector<std::string>& files);
