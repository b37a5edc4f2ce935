#pragma once

#include <optional>
#include <string>

namespace engine {

// Where the game keeps its lasting files: --data-dir if given, else SDL's per-user pref path,
// else (SDL found none) $HOME/.crumbleway or ./crumbleway-data, which is logged so the player
// can find it. No trailing separator. Does not create the folder.
[[nodiscard]] std::string ResolveDataFolder(const std::optional<std::string>& dataDirArg,
                                            const char* sdlPrefPathOrNull);
// The same with the environment passed in: `home` is $HOME and `xdgDataHome` $XDG_DATA_HOME, or
// null. A pref path that is not absolute (SDL builds it from a relative HOME) names no stable
// place and is not used; the line that names the fallback says why it was needed.
[[nodiscard]] std::string ResolveDataFolder(const std::optional<std::string>& dataDirArg,
                                            const char* sdlPrefPathOrNull, const char* home,
                                            const std::string& currentDir, const char* xdgDataHome = nullptr);

// `folder` when the game can create, read and replace files there (it is created if missing);
// else empty, after saying once why: the game then plays on and keeps nothing.
[[nodiscard]] std::string UsableDataFolder(const std::string& folder);

// SDL builds its pref path from XDG_DATA_HOME even when that is empty (a folder at the root)
// or relative (a folder wherever the game was started). Call before SDL_GetPrefPath.
void SanitiseXdgDataHome();
[[nodiscard]] bool IsUsableXdgDataHome(const char* value);

}  // namespace engine
