#pragma once

// The title screen: the game's name and art, a play button that answers with a sound, and
// cookies bobbing on the board's wood.
void RegisterTitleScreen();
inline constexpr const char* kTitleScreen = "Splash";
