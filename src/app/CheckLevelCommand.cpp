#include "app/CheckLevelCommand.h"

#include <iostream>
#include <memory>
#include <optional>

#include "content/LevelLoader.h"
#include "content/LevelSummary.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessBackend.h"

int RunCheckLevel(const std::vector<std::string>& files) {
  // The loader is a scene component, so it needs a running engine; a headless one does.
  std::optional<engine::HeadlessBackend> backend;
  std::unique_ptr<engine::Engine> ownEngine;
  if (!engine::Engine::Exists()) {
    backend.emplace();
    engine::EngineOptions options;
    options.seed = 1;
    ownEngine = std::make_unique<engine::Engine>(*backend, options);
  }
  engine::GameObject* holder = engine::GameObject::Create("LevelChecker");
  LevelLoader* loader = holder->AddComponent<LevelLoader>();
  int failed = 0;
  for (const std::string& file : files) {
    std::string fault;
    if (loader->LoadLevelFile(file, fault)) {
      std::cout << LevelSummary(*loader) << '\n';
    } else {
      std::cerr << fault << '\n';
      ++failed;
    }
  }
  std::cout.flush();
  engine::DestroyImmediate(holder);
  return failed == 0 ? 0 : 1;
}
