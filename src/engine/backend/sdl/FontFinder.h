#pragma once

#include <string>

namespace engine {

// The UI font: Comfortaa Bold from Debian's fonts-comfortaa, found by its path or through
// fontconfig; failing that, whatever font fontconfig offers, which is logged. Empty when there is
// none. Looked up once per process.
[[nodiscard]] const std::string& UiFontFile();

}  // namespace engine
