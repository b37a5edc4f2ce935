#pragma once

namespace engine {
class Camera;
}
class Board;
class PlayScreenPort;
struct WideLayout;

namespace engine {
class GameObject;
}

// The band above the grid: the header (level, moves, score, star bar) and the target panel,
// on a screen canvas sized to the room the camera leaves above a grid of `rows` rows. Wires
// the screen's header, panel and slot icons, and its target popup. A `wide` window gives the band
// its own height instead. Returns the band.
engine::GameObject* BuildPlayHeader(Board& board, PlayScreenPort& screen, const engine::Camera& camera, int rows,
                                    const WideLayout* wide = nullptr);
// Lays the band out again for the camera as it now frames the grid (after a turn of the phone).
void LayOutPlayHeader(engine::GameObject& band, const Board& board, const engine::Camera& camera, int rows,
                      const WideLayout* wide);

// The popups the play screen opens by template.
void RegisterPlayPopups();
