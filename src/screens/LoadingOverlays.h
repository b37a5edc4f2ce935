#pragma once

#include <string>

namespace engine {
class GameObject;
}

// The loading overlays of the three screens, built hidden; showing one starts it. Each is a
// canvas of its own over the screen's UI: the bakery jar, a progress bar that fills, a caption.
// Loading1 returns to the map (replay, skipped level); Loading2 goes to `screen`.
engine::GameObject* BuildLoading1(const std::string& name);
engine::GameObject* BuildLoading2(const std::string& name, const std::string& screen);
