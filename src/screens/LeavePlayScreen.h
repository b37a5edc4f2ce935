#pragma once

// Leaves the play screen as its result and settings popups do: the banner hides, and the
// board's overlay (`loading1` when the map is to reopen a level's popup, else `loading2`),
// made on first use, carries the player to the map.
void LeavePlayScreen(bool reopenLevelPopup);
