#pragma once

// The popup that tells the player about their saved progress, and the watcher every screen
// carries so that it shows wherever the player is.
void RegisterProgressNotice();
// Puts the watcher on the screen being built, with a canvas of its own above the screen's
// pieces, popups and tutorial, so that nothing of the screen covers what it says.
void AddProgressNotice();
