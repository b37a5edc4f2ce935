#pragma once

namespace engine {
class GameObject;
}

// The popup that tells the player about their saved progress, and the watcher every screen
// carries so that it shows wherever the player is.
void RegisterProgressNotice();
// Puts the watcher on the screen being built; its popups go on `canvas`.
void AddProgressNotice(engine::GameObject* canvas);
