/*
 * Asks SDL for a per-user path only without a non-empty dataDir, then passes the resolved folder
 * through UsableDataFolder.
 */
#include "engine/backend/sdl/SdlDataFolder.h"

#include <SDL.h>

#include "engine/DataFolder.h"

namespace engine {

std::string SdlDataFolder(const std::optional<std::string>& dataDir) {
  std::string folder;
  if (dataDir && !dataDir->empty()) {
    folder = ResolveDataFolder(dataDir, nullptr);
  } else {
    // Must come first: SDL_GetPrefPath reads XDG_DATA_HOME on Linux.
    SanitiseXdgDataHome();
    char* prefPath = SDL_GetPrefPath("Crumbleway", "crumbleway");
    folder = ResolveDataFolder(dataDir, prefPath);
    SDL_free(prefPath);
  }
  return UsableDataFolder(folder);
}

}  // namespace engine
