#pragma once

// Leaves the play screen as its result and settings popups do: the banner hides, and the
// board's overlay (`loading1` when the map is to reopen a level's popup, else `loading2`)
// carries the player on; without that overlay, straight to the map.
void LeavePlayScreen(bool reopenLevelPopup);
