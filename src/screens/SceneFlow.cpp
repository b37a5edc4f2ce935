#include "screens/SceneFlow.h"

#include <string>

#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Files.h"

void GoToTitle() { engine::Engine::Get().LoadScreen(kTitleScreen); }

void GoToMap() { engine::Engine::Get().LoadScreen(kMapScreen); }

bool GoToLevel(int level) {
  LevelLoader* loader = LevelLoader::instance;
  if (!loader) return false;
  const int previous = loader->level;
  loader->level = level;
  if (!loader->LoadLevel(false)) {
    loader->level = previous;
    return false;
  }
  engine::Engine::Get().LoadScreen(kPlayScreen);
  return true;
}

bool LevelShips(int level) {
  if (level < 1) return false;
  return engine::FileExists(engine::Engine::Get().AssetPath("levels/" + std::to_string(level) + ".json"));
}
