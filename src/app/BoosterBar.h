#pragma once

namespace engine {
class Camera;
}
class Board;

// The booster bar in the room the camera leaves beside a grid of `rows` by `columns`: under it when the window is
// tall, down its left side when a wide window leaves more room there. Wires the bar's buttons,
// markers, locks, labels and purchase popup openers.
void BuildBoosterBar(Board& board, const engine::Camera& camera, int rows, int columns);
