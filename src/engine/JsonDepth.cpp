/*
 * Measures JSON nesting in one pass by counting open brackets outside strings, and words the
 * message for text that nests too deeply.
 */
#include "engine/JsonDepth.h"

namespace engine {

bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // an escaped quote does not end the string
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, "[[[" returns true at the third bracket without reading further.
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

std::string TooDeepJsonText() {
  return "nests arrays and objects more than " + std::to_string(kMaxJsonDepth) + " levels deep";
}

}  // namespace engine
