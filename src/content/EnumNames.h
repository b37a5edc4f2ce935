#pragma once

#include <string_view>

#include "content/Enums.h"

// The spelled name of an enumeration value ("COOKIE_1_ROW_BREAKER"); "?" for a number that
// names no value.
[[nodiscard]] std::string_view NameOf(ITEM_TYPE value);
[[nodiscard]] std::string_view NameOf(TILE_TYPE value);
[[nodiscard]] std::string_view NameOf(WAFFLE_TYPE value);
[[nodiscard]] std::string_view NameOf(CAGE_TYPE value);
[[nodiscard]] std::string_view NameOf(TARGET_TYPE value);
[[nodiscard]] std::string_view NameOf(BOOSTER_TYPE value);
[[nodiscard]] std::string_view NameOf(GAME_STATE value);
