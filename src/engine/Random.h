#pragma once

#include <cstdint>

namespace engine {

// The game's one seedable random source (xoshiro128**), so a seed and the same inputs replay
// the same game on every platform; the standard distributions differ between libraries.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  // Uniform in [min, max); min when max <= min.
  [[nodiscard]] int Range(int min, int max);
  // Uniform in [min, max].
  [[nodiscard]] float Range(float min, float max);
  [[nodiscard]] std::uint32_t Next();

 private:
  std::uint32_t s_[4]{};
};

}  // namespace engine
