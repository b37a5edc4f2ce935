#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  LINEAR,
  EASE_IN_QUAD, EASE_OUT_QUAD, EASE_IN_OUT_QUAD,
  EASE_IN_CUBIC, EASE_OUT_CUBIC, EASE_IN_OUT_CUBIC,
  EASE_IN_QUART, EASE_OUT_QUART, EASE_IN_OUT_QUART,
  EASE_IN_QUINT, EASE_OUT_QUINT, EASE_IN_OUT_QUINT,
  EASE_IN_SINE, EASE_OUT_SINE, EASE_IN_OUT_SINE,
  EASE_IN_EXPO, EASE_OUT_EXPO, EASE_IN_OUT_EXPO,
  EASE_IN_CIRC, EASE_OUT_CIRC, EASE_IN_OUT_CIRC,
  EASE_IN_BACK, EASE_OUT_BACK, EASE_IN_OUT_BACK,
  EASE_IN_BOUNCE, EASE_OUT_BOUNCE, EASE_IN_OUT_BOUNCE,
  EASE_IN_ELASTIC, EASE_OUT_ELASTIC, EASE_IN_OUT_ELASTIC,
  SPRING,
};

// t in [0, 1] to eased progress; 0 maps to 0 and 1 to 1, back and elastic curves overshoot between.
[[nodiscard]] float Evaluate(Ease ease, float t);
// "linear", "easeOutBack", "easeInOutQuad", ... (case-insensitive); nullopt for an unknown name.
[[nodiscard]] std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
