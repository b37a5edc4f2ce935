#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

// Tiled 1.2 and later save a tileset's "tiles" and the map's "properties" as arrays
// ([{"id":0,"image":…}], [{"name":…,"type":…,"value":…}]); older versions and our shipped files
// use objects keyed by id and by name. Rewrites the array form into the object form in place,
// so one reader serves both. Returns the fault, or an empty text when the document is usable.
[[nodiscard]] std::string NormalizeTiledForm(nlohmann::json& document);
