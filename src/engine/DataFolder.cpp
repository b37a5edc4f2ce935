/*
 * Picks the folder for the game's lasting files and then proves it can be used. The short
 * `ResolveDataFolder` gathers the environment and hands it to the long one, which takes the first
 * acceptable candidate without touching the disk except to word its warning. `UsableDataFolder` is
 * the step that creates the folder, and it turns failure into an empty string.
 * `SanitiseXdgDataHome` edits the process environment, so it has to run before SDL is asked for
 * its path.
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

// Stops at one character, so "/saves//" becomes "/saves" but the root "/" stays whole.
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string Shown(const char* value) {
  std::string text(value);
  // 77 characters plus the three dots make exactly 80, so a huge variable cannot flood the log
  // line.
  if (text.size() > 80) text = text.substr(0, 77) + "...";
  return "\"" + text + "\"";
}

// Why SDL offered no folder (or one that is not absolute), as far as the environment tells.
std::string WhyNoPrefPath(const char* home, const char* xdgDataHome) {
  // Asked before HOME because an absolute XDG_DATA_HOME is what SDL would have built its path
  // from.
  if (IsAbsoluteFolder(xdgDataHome)) {
    std::error_code ec;
    const fs::file_status status = fs::status(xdgDataHome, ec);
    if (!ec && !fs::is_directory(status)) return "XDG_DATA_HOME=" + Shown(xdgDataHome) + " is not a folder";
    return "no folder can be made in XDG_DATA_HOME=" + Shown(xdgDataHome);
  }
  if (home == nullptr || *home == '\0') return "neither HOME nor XDG_DATA_HOME names a folder";
  if (!IsAbsoluteFolder(home)) return "HOME=" + Shown(home) + " is not an absolute folder";
  return "the system offers no per-user data folder";
}

}  // namespace

std::string ResolveDataFolder(const std::optional<std::string>& dataDirArg, const char* sdlPrefPathOrNull,
                              const char* home, const std::string& currentDir, const char* xdgDataHome) {
  if (dataDirArg) {
    // Taken as typed: unlike the other candidates, a relative folder is accepted here.
    if (!dataDirArg->empty()) return WithoutTrailingSeparator(*dataDirArg);
    LogWarning("--data-dir was given an empty folder name; ignoring it");
  }
  if (IsAbsoluteFolder(sdlPrefPathOrNull)) return WithoutTrailingSeparator(sdlPrefPathOrNull);

  const std::string folder = IsAbsoluteFolder(home)
                                 ? (fs::path(home) / ".crumbleway").string()
                                 : (fs::path(currentDir) / "crumbleway-data").string();
  LogWarning(WhyNoPrefPath(home, xdgDataHome) + "; keeping the game's data in " + folder);
  return folder;
}

std::string ResolveDataFolder(const std::optional<std::string>& dataDirArg, const char* sdlPrefPathOrNull) {
  std::error_code ec;
  fs::path currentDir = fs::current_path(ec);
  // The fallback then becomes "./crumbleway-data", still relative to wherever the game runs.
  if (ec) currentDir = ".";
  return ResolveDataFolder(dataDirArg, sdlPrefPathOrNull, std::getenv("HOME"), currentDir.string(),
                           std::getenv("XDG_DATA_HOME"));
}


std::string UsableDataFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The probe runs only if creation reported no error; an empty reason means the folder is usable.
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
  // Unset is fine and left alone, but set-and-empty goes on to be removed.
  if (value == nullptr || IsUsableXdgDataHome(value)) return;
  // Logged before the removal, since `value` points into the environment and may not outlive it.
  LogWarning("ignoring XDG_DATA_HOME=\"" + std::string(value) + "\": it must be an absolute folder");
#if !defined(_WIN32)
  unsetenv("XDG_DATA_HOME");
#endif
}

}  // namespace engine
