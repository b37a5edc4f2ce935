#pragma once

namespace engine {
class Camera;
}
class Board;
struct WideLayout;

// The booster bar in the room the camera leaves beside a grid of `rows` by `columns`: under it when the window is
// tall, down its left side when a wide window leaves more room there. Wires the bar's buttons,
// markers, locks, labels and purchase popup openers. A `wide` window puts the bar where it says.
void BuildBoosterBar(Board& board, const engine::Camera& camera, int rows, int columns,
                     const WideLayout* wide = nullptr);
// Places the bar again for the camera as it now frames the grid (after a turn of the phone).
void LayOutBoosterBar(const Board& board, const engine::Camera& camera, int rows, int columns,
                      const WideLayout* wide);
