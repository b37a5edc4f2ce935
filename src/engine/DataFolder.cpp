/*
 * Chooses the folder for the player's lasting files and checks that it can be used.
 * ResolveDataFolder only picks a name; UsableDataFolder then creates and tests that folder, and an
 * empty result from it means playing without saving. SanitiseXdgDataHome works on the process
 * environment, so it has to run before whatever reads that variable.
 */
#include "engine/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// An empty or relative value names no stable place for a player's data.
bool IsAbsoluteFolder(const char* value) { return value != nullptr && *value != '\0' && fs::path(value).is_absolute(); }

// Stops at one character, so the root folder "/" stays "/" while "/data//" becomes "/data".
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string ResolveDataFolder(const std::optional<std::string>& dataDirArg, const char* sdlPrefPathOrNull,
                              const char* home, const std::string& currentDir) {
  if (dataDirArg) {
    if (!dataDirArg->empty()) return WithoutTrailingSeparator(*dataDirArg);
    LogWarning("--data-dir was given an empty folder name; ignoring it");
  }
  if (sdlPrefPathOrNull != nullptr && *sdlPrefPathOrNull != '\0') return WithoutTrailingSeparator(sdlPrefPathOrNull);

  // A relative or empty home is passed over as well, because the folder would then move with the
  // place the game is started from.
  const std::string folder = IsAbsoluteFolder(home)
                                 ? (fs::path(home) / ".crumbleway").string()
                                 : (fs::path(currentDir) / "crumbleway-data").string();
  LogWarning("the system offers no per-user data folder; keeping the game's data in " + folder);
  return folder;
}

std::string ResolveDataFolder(const std::optional<std::string>& dataDirArg, const char* sdlPrefPathOrNull) {
  std::error_code ec;
  fs::path currentDir = fs::current_path(ec);
  // The dot keeps the last fallback usable as a relative path when the current folder cannot be
  // read.
  if (ec) currentDir = ".";
  return ResolveDataFolder(dataDirArg, sdlPrefPathOrNull, std::getenv("HOME"), currentDir.string());
}

std::string UsableDataFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The folder is probed only once creation succeeded; an empty reason means it is usable.
  const std::string why =
      ec ? (ec.value() == EACCES ? std::string("permission denied") : ec.message()) : WhyFolderUnusable(folder);
  if (why.empty()) return folder;
  // With no folder nothing tries to write there again, so this is said once.
  LogError("cannot keep progress in " + folder + ": " + why + "; playing on without saving");
  return {};
}

bool IsUsableXdgDataHome(const char* value) { return IsAbsoluteFolder(value); }

void SanitiseXdgDataHome() {
  const char* value = std::getenv("XDG_DATA_HOME");
  if (value == nullptr || IsUsableXdgDataHome(value)) return;
  LogWarning("ignoring XDG_DATA_HOME=\"" + std::string(value) + "\": it must be an absolute folder");
#if !defined(_WIN32)
  // The warning is built first because value points into the environment entry removed here.
  unsetenv("XDG_DATA_HOME");
#endif
}

}  // namespace engine
