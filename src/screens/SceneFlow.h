#pragma once

// The game's screens, by the names the engine loads them under, and one way to each of them.
// Each change is a plain load that replaces the current screen at the end of this frame.
inline constexpr const char* kTitleScreen = "Splash";
inline constexpr const char* kPlayScreen = "PlayScene";
inline constexpr const char* kMapScreen = "MapScene";

void GoToTitle();
void GoToMap();
// Loads the level's data and then the play screen on it. False, with the reason logged and the
// screen left as it is, when the level cannot be loaded.
bool GoToLevel(int level);

// The level's file ships with the game; the map shows the others as coming soon.
[[nodiscard]] bool LevelShips(int level);
