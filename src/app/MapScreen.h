#pragma once

#include "screens/SceneFlow.h"

// The level map (kMapScreen): the winding path of level buttons over stacked background strips,
// the top bar with lives, stars and coins, and the level popup with its begin boosters.
void RegisterMapScreen();

// Every screen in the order of the build's screen list: title 0, play 1, map 2.
void RegisterScreens();
