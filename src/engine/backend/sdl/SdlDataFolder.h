#pragma once

#include <optional>
#include <string>

namespace engine {

// The folder for lasting files: `dataDir` when given, else SDL's per-user pref path (with an
// unusable XDG_DATA_HOME ignored), else a fallback that is logged. Created if missing. Empty,
// after saying why once, when it cannot be created or written: the game then keeps nothing.
[[nodiscard]] std::string SdlDataFolder(const std::optional<std::string>& dataDir);

}  // namespace engine
