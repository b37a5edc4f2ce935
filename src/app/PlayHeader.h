#pragma once

namespace engine {
class Camera;
}
class Board;
struct WideLayout;

// The band above the grid: the header (level, moves, score, star bar) and the target panel,
// on a screen canvas sized to the room the camera leaves above a grid of `rows` rows. Wires
// the board's header, panel and slot icons, and its target popup. A `wide` window gives the band
// its own height instead.
void BuildPlayHeader(Board& board, const engine::Camera& camera, int rows, const WideLayout* wide = nullptr);

// The popups the play screen opens by template.
void RegisterPlayPopups();
