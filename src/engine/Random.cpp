/*
 * Generates a repeatable number sequence from 128 bits of state filled from a seed. Both Range
 * overloads use exactly one Next call, or none when max <= min, so adding, dropping or reordering
 * calls shifts the results that follow.
 */
#include "engine/Random.h"

namespace engine {
namespace {
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  std::uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
  // An all-zero state would yield zeros forever, since Next only shifts, xors and rotates it.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::Next() {
  std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, because max - min can overflow an int. For Range(10, 14) the span is 4, and a
  // draw of 0x80000000 gives r = 2, so 12.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-shift; the tiny bias for huge spans does not matter to a game.
  std::uint64_t r = (static_cast<std::uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(min + static_cast<std::int64_t>(r));
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Dropping 8 bits leaves 24, which a float holds exactly.
  float unit = static_cast<float>(Next() >> 8) / static_cast<float>(0xFFFFFF);  // [0, 1]
  return min + (max - min) * unit;
}

}  // namespace engine
