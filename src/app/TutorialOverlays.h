#pragma once

namespace engine {
class GameObject;
}

// The art of every tutorial step, as templates under the steps' paths.
void RegisterTutorialOverlays();

// The screen's tutorial: a canvas above the screen's own UI carrying `Help`. Made before the
// screen's board, so it reads a press before the board does.
engine::GameObject* CreateHelp(bool onMap);
