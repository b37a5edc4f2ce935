#include "engine/backend/sdl/SdlDataFolder.h"

#include <SDL.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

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
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string why = ec ? (ec.value() == EACCES ? std::string("permission denied") : ec.message()) : WhyFolderUnusable(folder);
  if (why.empty()) return folder;
  // The game plays on; with no folder nothing tries to write there again, so this is said once.
  LogError("cannot keep progress in " + folder + ": " + why + "; playing on without saving");
  return {};
}

}  // namespace engine
