#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { INFO, WARNING, ERROR };

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) { Log(LogLevel::INFO, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::WARNING, message); }
inline void LogError(std::string_view message) { Log(LogLevel::ERROR, message); }

// Informational lines (an ad loaded, the renderer chosen) go to stderr only once this is on;
// warnings and errors always do.
void SetVerboseLog(bool verbose);

// Tests capture what was logged, every level; pass an empty function to restore stderr.
void SetLogSinkForTesting(std::function<void(LogLevel, std::string_view)> sink);

}  // namespace engine
