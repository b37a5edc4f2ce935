#pragma once

#include <string>

#include "engine/Engine.h"

namespace engine {

// Where an asset path points on disk: relative paths are inside the running game's asset folder.
[[nodiscard]] inline std::string AssetFile(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  return Engine::Exists() ? Engine::Get().AssetPath(path) : path;
}

}  // namespace engine
