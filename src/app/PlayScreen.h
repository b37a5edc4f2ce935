#pragma once

#include <string>

#include "screens/SceneFlow.h"

// The play screen (kPlayScreen): a camera framing the grid and the board that builds itself from
// the loaded level.

// Registers the templates and the play screen with the running engine.
void RegisterPlayScreen();

// Creates the app-wide records (configuration with its tuning file, level loader, progress,
// sound) that no earlier screen brought. False, with the reason logged, when the tuning file
// cannot be used.
bool EnsureAppObjects();

// The exit code of a start refused for the files it needs (the tuning, the level asked for): the
// same in every mode that plays.
inline constexpr int kRefusedStart = 2;

// Reads the tuning file and, unless `level` is 0, that level's file, on an engine of its own,
// before any window opens or picture is drawn: 0 when both can be used, else kRefusedStart with
// the reason said. An empty `assetFolder` is the game's own.
[[nodiscard]] int CheckStart(int level, const std::string& assetFolder = {});

// Asks for the play screen on `level` (0: the debug level, as when the screen is opened
// directly); it replaces the current screen at the end of the frame. False, with the reason
// logged, when the level cannot be loaded.
bool OpenLevel(int level);
