/*
 * Maps linear progress to eased progress, and names to curves. Most curves are written once in
 * their "in" form, and Out and InOut derive the other two by mirroring; bounce and elastic start
 * from the "out" form instead. Evaluate handles both ends before choosing a curve, so the helpers
 * it calls see only values strictly between 0 and 1, or mirrored ones within that range.
 */
#include "engine/Easing.h"

#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas, each with its low point moved along t and raised. As 7.5625 is 2.75 squared,
// neighbours meet at exactly 1: at t = 1/2.75 the first gives 1, and the second gives 0.25 + 0.75.
// Changing one constant breaks a joint.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
  if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
float OutElastic(float t) {
  // The ends are pinned because the decaying wave has not quite died out: at t = 1 the formula
  // gives about 1.0005.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}
// Plays the curve at double speed and half height, then its mirror image. With InQuad, 0.25 gives
// 0.125 and 0.75 gives 0.875.
float InOut(float (*in)(float), float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would start at 2^-10, about 0.001, instead of 0.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
// Needs t within -1 to 1, or the root is taken of a negative number.
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float InBack(float t) {
  const float s = 1.70158f;
  // Negative at first, which is the pull back: t = 0.5 gives about -0.088. At t = 1 the s terms
  // cancel and leave 1.
  return t * t * ((s + 1) * t - s);
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InElastic(float t) { return 1 - OutElastic(1 - t); }
float Out(float (*in)(float), float t) { return 1 - in(1 - t); }
}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::LINEAR: return t;
    case Ease::EASE_IN_QUAD: return InQuad(t);
    case Ease::EASE_OUT_QUAD: return Out(InQuad, t);
    case Ease::EASE_IN_OUT_QUAD: return InOut(InQuad, t);
    case Ease::EASE_IN_CUBIC: return InCubic(t);
    case Ease::EASE_OUT_CUBIC: return Out(InCubic, t);
    case Ease::EASE_IN_OUT_CUBIC: return InOut(InCubic, t);
    case Ease::EASE_IN_QUART: return InQuart(t);
    case Ease::EASE_OUT_QUART: return Out(InQuart, t);
    case Ease::EASE_IN_OUT_QUART: return InOut(InQuart, t);
    case Ease::EASE_IN_QUINT: return InQuint(t);
    case Ease::EASE_OUT_QUINT: return Out(InQuint, t);
    case Ease::EASE_IN_OUT_QUINT: return InOut(InQuint, t);
    case Ease::EASE_IN_SINE: return InSine(t);
    case Ease::EASE_OUT_SINE: return Out(InSine, t);
    case Ease::EASE_IN_OUT_SINE: return InOut(InSine, t);
    case Ease::EASE_IN_EXPO: return InExpo(t);
    case Ease::EASE_OUT_EXPO: return Out(InExpo, t);
    case Ease::EASE_IN_OUT_EXPO: return InOut(InExpo, t);
    case Ease::EASE_IN_CIRC: return InCirc(t);
    case Ease::EASE_OUT_CIRC: return Out(InCirc, t);
    case Ease::EASE_IN_OUT_CIRC: return InOut(InCirc, t);
    case Ease::EASE_IN_BACK: return InBack(t);
    case Ease::EASE_OUT_BACK: return Out(InBack, t);
    case Ease::EASE_IN_OUT_BACK: return InOut(InBack, t);
    case Ease::EASE_IN_BOUNCE: return InBounce(t);
    case Ease::EASE_OUT_BOUNCE: return OutBounce(t);
    case Ease::EASE_IN_OUT_BOUNCE: return InOut(InBounce, t);
    case Ease::EASE_IN_ELASTIC: return InElastic(t);
    case Ease::EASE_OUT_ELASTIC: return OutElastic(t);
    case Ease::EASE_IN_OUT_ELASTIC: return InOut(InElastic, t);
    case Ease::SPRING: {
      // A fading sine is added to t and the sum scaled up by a factor that shrinks to 1 at the
      // end. It overshoots on the way: t = 0.5 gives about 1.05.
      float s = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
      return s;
    }
  }
  // Reached only by a value that matches no enumerator, which is then treated as linear.
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  // Keys must be lower case without separators, because the name is reduced to that form before
  // the comparison.
  static const struct { const char* name; Ease ease; } kNames[] = {
      {"linear", Ease::LINEAR},
      {"easeinquad", Ease::EASE_IN_QUAD}, {"easeoutquad", Ease::EASE_OUT_QUAD}, {"easeinoutquad", Ease::EASE_IN_OUT_QUAD},
      {"easeincubic", Ease::EASE_IN_CUBIC}, {"easeoutcubic", Ease::EASE_OUT_CUBIC}, {"easeinoutcubic", Ease::EASE_IN_OUT_CUBIC},
      {"easeinquart", Ease::EASE_IN_QUART}, {"easeoutquart", Ease::EASE_OUT_QUART}, {"easeinoutquart", Ease::EASE_IN_OUT_QUART},
      {"easeinquint", Ease::EASE_IN_QUINT}, {"easeoutquint", Ease::EASE_OUT_QUINT}, {"easeinoutquint", Ease::EASE_IN_OUT_QUINT},
      {"easeinsine", Ease::EASE_IN_SINE}, {"easeoutsine", Ease::EASE_OUT_SINE}, {"easeinoutsine", Ease::EASE_IN_OUT_SINE},
      {"easeinexpo", Ease::EASE_IN_EXPO}, {"easeoutexpo", Ease::EASE_OUT_EXPO}, {"easeinoutexpo", Ease::EASE_IN_OUT_EXPO},
      {"easeincirc", Ease::EASE_IN_CIRC}, {"easeoutcirc", Ease::EASE_OUT_CIRC}, {"easeinoutcirc", Ease::EASE_IN_OUT_CIRC},
      {"easeinback", Ease::EASE_IN_BACK}, {"easeoutback", Ease::EASE_OUT_BACK}, {"easeinoutback", Ease::EASE_IN_OUT_BACK},
      {"easeinbounce", Ease::EASE_IN_BOUNCE}, {"easeoutbounce", Ease::EASE_OUT_BOUNCE}, {"easeinoutbounce", Ease::EASE_IN_OUT_BOUNCE},
      {"easeinelastic", Ease::EASE_IN_ELASTIC}, {"easeoutelastic", Ease::EASE_OUT_ELASTIC}, {"easeinoutelastic", Ease::EASE_IN_OUT_ELASTIC},
      {"spring", Ease::SPRING},
  };
  std::string lower;
  // "EASE_OUT_BACK" and "ease-out-back" both become "easeoutback". The cast to unsigned char is
  // needed because tolower is undefined for most negative values.
  for (char c : name)
    if (c != '_' && c != '-' && c != ' ') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& entry : kNames)
    if (lower == entry.name) return entry.ease;
  return std::nullopt;
}

}  // namespace engine
