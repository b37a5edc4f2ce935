#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"

namespace testing_support {

// Saves the drawn frame as `name`.png in `folder`, and a copy in CRUMBLEWAY_LOOK_DIR when that
// names a folder, for people to look at. False when the frame cannot be saved in `folder`.
[[nodiscard]] inline bool SaveLook(const engine::SdlBackend& backend, const std::filesystem::path& folder,
                                   const std::string& name) {
  const std::string file = name + ".png";
  if (!backend.SaveFrame((folder / file).string())) return false;
  const char* keep = std::getenv("CRUMBLEWAY_LOOK_DIR");
  if (keep && std::filesystem::is_directory(keep)) backend.SaveFrame((std::filesystem::path(keep) / file).string());
  return true;
}

}  // namespace testing_support
