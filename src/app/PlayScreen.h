#pragma once

#include "screens/SceneFlow.h"

// The play screen (kPlayScreen): a camera framing the grid and the board that builds itself from
// the loaded level.

// Registers the templates and the play screen with the running engine.
void RegisterPlayScreen();

// Creates the app-wide records (configuration with its tuning file, level loader, progress,
// sound) that no earlier screen brought. False, with the reason logged, when the tuning file
// cannot be used.
bool EnsureAppObjects();

// Asks for the play screen on `level` (0: the debug level, as when the screen is opened
// directly); it replaces the current screen at the end of the frame. False, with the reason
// logged, when the level cannot be loaded.
bool OpenLevel(int level);
