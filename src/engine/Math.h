/*
 * Small value types for vectors and colours, with the interpolation, clamping and saturating
 * helpers that go with them. The vector operators return new values and leave their operands
 * alone. A default vector is zero, but a default colour is opaque white, and Hex returns that
 * default for text it rejects.
 */
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected, with z at 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  [[nodiscard]] constexpr Vec2 XY() const { return {x, y}; }
  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// `t` is not clamped: Lerp(2, 4, 1.5) gives 5.
[[nodiscard]] constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
[[nodiscard]] constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
[[nodiscard]] constexpr float Clamp01(float t) { return t < 0 ? 0 : t > 1 ? 1 : t; }

// Scores and coins stop at the end of their range instead of wrapping round to the other end.
template <class Integer>
[[nodiscard]] constexpr Integer SaturatingAdd(Integer a, Integer b) {
  Integer sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both operands have the same sign, so the sign of `b` alone tells
  // which end was passed.
  return b > 0 ? std::numeric_limits<Integer>::max() : std::numeric_limits<Integer>::min();
}
// The range is checked while the value is still 64 bits wide; narrowing first would lose the
// excess.
[[nodiscard]] constexpr int SaturatedInt(std::int64_t value) {
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  // "#rrggbb" or "#rrggbbaa"; anything else is opaque white.
  [[nodiscard]] static Color Hex(const char* hex);
};

inline Color Color::Hex(const char* hex) {
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (!hex || hex[0] != '#') return {};
  float v[4] = {1, 1, 1, 1};
  int n = 0;
  for (const char* p = hex + 1; p[0] && p[1] && n < 4; p += 2, ++n) {
    int hi = nibble(p[0]), lo = nibble(p[1]);
    if (hi < 0 || lo < 0) return {};
    v[n] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // The loop counts whole pairs, so "#fff" yields just one and falls back to white. With exactly
  // three pairs, alpha keeps its initial 1.
  if (n < 3) return {};
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
