#include "engine/JsonDepth.h"

#include <algorithm>
#include <vector>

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

JsonSize MeasureJson(std::string_view text, int depthLimit) {
  // One entry per open array or object: how many items it has so far. An item is counted at the
  // first character of a container that is not its close, and again at every comma.
  struct Open {
    bool object;
    bool empty;
    std::size_t items;
  };
  std::vector<Open> open;
  open.reserve(static_cast<std::size_t>(std::min(depthLimit, kMaxJsonDepth)) + 1);
  JsonSize size;
  const auto closeOne = [&] {
    const Open& top = open.back();
    std::size_t& largest = top.object ? size.largestObject : size.largestArray;
    largest = std::max(largest, top.items);
    if (top.object) size.keys += top.items;
    open.pop_back();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    if (c == ']' || c == '}') {
      if (!open.empty()) closeOne();
      continue;
    }
    if (!open.empty()) {
      Open& top = open.back();
      if (c == ',') {
        ++top.items;
        continue;
      }
      if (top.empty) {
        top.empty = false;
        top.items = 1;
      }
    }
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '[' || c == '{') {
      if (static_cast<int>(open.size()) == depthLimit) {
        size.depth = depthLimit + 1;
        break;
      }
      open.push_back({c == '{', true, 0});
      size.depth = std::max(size.depth, static_cast<int>(open.size()));
    }
  }
  while (!open.empty()) closeOne();
  return size;
}

}  // namespace engine
