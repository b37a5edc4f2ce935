#include "engine/Log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {
std::function<void(LogLevel, std::string_view)>& Sink() {
  static std::function<void(LogLevel, std::string_view)> sink;
  return sink;
}
}  // namespace

void Log(LogLevel level, std::string_view message) {
  if (Sink()) {
    Sink()(level, message);
    return;
  }
  // One prefix for every line, so that a user can tell the game's lines from a library's.
  std::fprintf(stderr, "crumbleway: %.*s\n", static_cast<int>(message.size()), message.data());
}

void SetLogSinkForTesting(std::function<void(LogLevel, std::string_view)> sink) { Sink() = std::move(sink); }

}  // namespace engine
