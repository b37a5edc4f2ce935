#include "engine/backend/sdl/SdlDataFolder.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/DataFolder.h"

namespace engine {

std::string SdlDataFolder(const std::optional<std::string>& dataDir) {
  std::string folder;
  if (dataDir && !dataDir->empty()) {
    folder = ResolveDataFolder(dataDir, nullptr);
  } else {
    SanitiseXdgDataHome();
    // Without XDG_DATA_HOME SDL builds the path from HOME and creates it: from a relative HOME,
    // inside whatever folder the game was started in. Not asked then; the fallback says why.
    const bool absolute = IsUsableXdgDataHome(std::getenv("XDG_DATA_HOME")) || IsUsableXdgDataHome(std::getenv("HOME"));
    char* prefPath = absolute ? SDL_GetPrefPath("Crumbleway", "crumbleway") : nullptr;
    folder = ResolveDataFolder(dataDir, prefPath);
    SDL_free(prefPath);
  }
  return UsableDataFolder(folder);
}

}  // namespace engine
