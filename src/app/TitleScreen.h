#pragma once

#include "screens/SceneFlow.h"

// The title screen (kTitleScreen): the game's name and art, a play button that leads to the map,
// and cookies bobbing on the board's wood.
void RegisterTitleScreen();
