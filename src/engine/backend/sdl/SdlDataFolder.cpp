#include "engine/backend/sdl/SdlDataFolder.h"

#include <SDL.h>

#include "engine/DataFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

std::string SdlDataFolder(const std::optional<std::string>& dataDir) {
  std::string folder;
  if (dataDir && !dataDir->empty()) {
    folder = ResolveDataFolder(dataDir, nullptr);
  } else {
    SanitiseXdgDataHome();
    char* prefPath = SDL_GetPrefPath("Crumbleway", "crumbleway");
    folder = ResolveDataFolder(dataDir, prefPath);
    SDL_free(prefPath);
  }
  if (!MakeDirs(folder)) LogError("cannot create the data folder " + folder + "; progress will not be kept");
  return folder;
}

}  // namespace engine
