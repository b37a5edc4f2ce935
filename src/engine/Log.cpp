#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {
// One for the process, like stderr itself: a test's capture also sees what its worker threads log.
std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}
std::function<void(LogLevel, std::string_view)>& Sink() {
  static std::function<void(LogLevel, std::string_view)> sink;
  return sink;
}
bool gVerbose = false;  // guarded by SinkMutex
}  // namespace

void Log(LogLevel level, std::string_view message) {
  const std::lock_guard<std::mutex> lock(SinkMutex());
  if (Sink()) {
    Sink()(level, message);
    return;
  }
  // Normal play says nothing unless something is wrong.
  if (level == LogLevel::INFO && !gVerbose) return;
  // One prefix for every line, so that a user can tell the game's lines from a library's; an
  // informational one says so, so it never reads as a failure.
  std::fprintf(stderr, level == LogLevel::INFO ? "crumbleway: info: %.*s\n" : "crumbleway: %.*s\n",
               static_cast<int>(message.size()), message.data());
}

void SetVerboseLog(bool verbose) {
  const std::lock_guard<std::mutex> lock(SinkMutex());
  gVerbose = verbose;
}

void SetLogSinkForTesting(std::function<void(LogLevel, std::string_view)> sink) {
  const std::lock_guard<std::mutex> lock(SinkMutex());
  Sink() = std::move(sink);
}

}  // namespace engine
