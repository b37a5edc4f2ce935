/*
 * Turns a label into draw commands in painting order: the shadow copy, then four outline copies,
 * then the label itself, which so ends up on top.
 */
#include "engine/Text.h"

namespace engine {

void Text::AppendCommands(const UIPlacement& placement, std::vector<DrawCommand>& out) const {
  if (text.empty() || color.a <= 0 || fontSize <= 0) return;
  DrawCommand label;
  label.kind = DrawCommand::Kind::TEXT;
  label.text = DrawName::Borrow(text);
  label.center = placement.center;
  label.size = placement.size;
  label.rotation = placement.rotation;
  label.color = color;
  label.fontPixels = fontSize * placement.pixelsPerUnit;
  label.align = static_cast<int>(alignment);
  label.clip = placement.clip;
  auto copyAt = [&](Vec2 offset, Color tint) {
    DrawCommand copy = label;
    copy.center = label.center + offset;
    // The tint's alpha is multiplied by the label's, so fading the label to 0.5 halves its shadow
    // and outline as well.
    copy.color = {tint.r, tint.g, tint.b, tint.a * color.a};
    out.push_back(std::move(copy));
  };
  if (shadowColor) copyAt({2, 2}, *shadowColor);
  if (outlineColor) {
    constexpr float kRing = 1.5f;
    for (Vec2 offset : {Vec2(-kRing, 0), Vec2(kRing, 0), Vec2(0, -kRing), Vec2(0, kRing)}) copyAt(offset, *outlineColor);
  }
  out.push_back(std::move(label));
}

}  // namespace engine
