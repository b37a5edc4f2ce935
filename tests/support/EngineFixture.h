#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace testing_support {

// A fresh headless engine on its own temporary data folder, per test.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Recreates the engine on the same data folder, as a restart of the app would.
  void Restart(std::uint64_t seed = 1);
  void Frame(double dt = 1.0 / 64) { engine->Frame(dt); }
  void Frames(int count, double dt = 1.0 / 64) {
    for (int i = 0; i < count; ++i) engine->Frame(dt);
  }

  std::filesystem::path dataFolder;
  // Where the engine reads the game's files; a test run as another user points it at a copy.
  std::string assetFolder = CRUMBLEWAY_ASSET_DIR;
  // The window's size in pixels; a fixture may change it before SetUp.
  engine::Vec2 screenSize{540, 960};
  std::unique_ptr<engine::HeadlessBackend> backend;
  std::unique_ptr<engine::Engine> engine;
};

// A temporary folder removed with the object.
std::filesystem::path MakeTempFolder(const std::string& prefix);

}  // namespace testing_support
