#pragma once

#include <cstddef>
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

// What a JSON text would build, counted in one pass before anything is built, so that a reader
// can refuse a file that holds far more than its kind ever does. Exact for valid JSON.
struct JsonSize {
  int depth = 0;                  // stops growing once past the limit measured against
  std::size_t keys = 0;           // the members of every object, all together
  std::size_t largestObject = 0;  // members of the largest object
  std::size_t largestArray = 0;   // elements of the largest array
};
[[nodiscard]] JsonSize MeasureJson(std::string_view text, int depthLimit = kMaxJsonDepth);

}  // namespace engine
