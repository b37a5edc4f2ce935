#pragma once

#include <string>
#include <string_view>

namespace engine {

// Far deeper than any file the game ships or writes. The JSON library builds and copies a value
// by recursion, one stack frame per level, so deeper input is refused before a value is built.
inline constexpr int kMaxJsonDepth = 64;

// True when the text opens more than `limit` arrays and objects inside one another. Exact for
// any text that is valid JSON; cheap, and it allocates nothing.
[[nodiscard]] bool NestsDeeperThan(std::string_view text, int limit = kMaxJsonDepth);

// What a reader says of such a file.
[[nodiscard]] std::string TooDeepJsonText();

}  // namespace engine
