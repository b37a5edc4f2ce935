#pragma once

namespace engine {
class GameObject;
}
class Board;
class PlayScreenPort;

// Registers the templates of the play screen's result popups and notices: completed, win, lose,
// settings, five extra moves, the three encouragements and the no-moves notice.
void RegisterResultPopups();

// The map's settings: the sound and music switches and a close button (the play screen's popup
// without its way to the map and its replay).
engine::GameObject* BuildMapSettingsPopup(engine::GameObject* parent);

// Gives the screen an opener for each of them on `canvas`, and puts the settings button there.
void BuildPlayPopups(Board& board, PlayScreenPort& screen, engine::GameObject* canvas);
