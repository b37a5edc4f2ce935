/*
 * Gives a test a headless engine over a data folder of its own, which outlives each Restart and is
 * deleted in TearDown.
 */
#include "support/EngineFixture.h"

#include <atomic>
#include <chrono>
#include <unistd.h>

namespace testing_support {

std::filesystem::path MakeTempFolder(const std::string& prefix) {
  static std::atomic<int> counter{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // The process id separates test programs running side by side, the counter two calls within one
  // clock tick.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(stamp) + "-" +
                                  std::to_string(counter++));
  std::filesystem::create_directories(folder);
  return folder;
}

void EngineFixture::SetUp() {
  dataFolder = MakeTempFolder("crumbleway-test");
  Restart();
}

void EngineFixture::Restart(std::uint64_t seed) {
  // The old engine goes before its backend is replaced, so it never outlives what it was built on.
  engine.reset();
  backend = std::make_unique<engine::HeadlessBackend>(screenSize);
  engine = std::make_unique<engine::Engine>(*backend, engine::EngineOptions{seed, dataFolder.string(), assetFolder});
}

void EngineFixture::TearDown() {
  engine.reset();
  backend.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder, ignored);
}

}  // namespace testing_support
