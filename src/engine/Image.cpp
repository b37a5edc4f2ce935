/*
 * Turns an image's settings and its element's placement into at most one draw command, and works
 * out picture proportions from the start of a PNG or SVG file. AppendCommands begins with the
 * placement's box, reshapes it to the picture's ratio when asked, then cuts a plain rectangle's
 * linear fill straight into the box. The ratio comes from SpriteAspect, which reads each resolved
 * path at most once per thread.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Files.h"

namespace engine {
namespace {
// The leading space in the key keeps "width" from matching inside "stroke-width". strtof stops at
// the first character that cannot belong to a number, so a value of "120px" gives 120.
std::optional<float> SvgAttribute(std::string_view head, std::string_view name) {
  std::string key = " " + std::string(name) + "=\"";
  auto at = head.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  std::string value(head.substr(at + key.size(), 32));
  char* end = nullptr;
  float number = std::strtof(value.c_str(), &end);
  return end != value.c_str() ? std::optional<float>(number) : std::nullopt;
}

// Width over height of a picture file: from an SVG's width and height or a PNG's header.
std::optional<float> ReadAspect(const std::string& path) {
  const std::optional<std::string> start = ReadFileStart(path, 4096);
  if (!start) return std::nullopt;
  const std::string& head = *start;
  if (head.size() >= 24 && head.compare(1, 3, "PNG") == 0) {
    auto word = [&](std::size_t at) {
      std::uint32_t v = 0;
      // Without the unsigned cast, a byte of 0x80 or more could sign-extend over the bits already
      // gathered.
      for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(head[at + i]);
      return static_cast<float>(v);
    };
    float w = word(16), h = word(20);
    return h > 0 ? std::optional<float>(w / h) : std::nullopt;
  }
  auto svg = head.find("<svg");
  if (svg == std::string::npos) return std::nullopt;
  std::string_view tag = std::string_view(head).substr(svg, head.find('>', svg) - svg);
  std::optional<float> w = SvgAttribute(tag, "width"), h = SvgAttribute(tag, "height");
  if (w && h && *h > 0) return *w / *h;
  return std::nullopt;
}

}  // namespace

std::optional<float> SpriteAspect(const std::string& sprite) {
  // Per thread: engines on other threads read the same files without sharing the map.
  static thread_local std::unordered_map<std::string, std::optional<float>> cache;
  std::string path = Engine::Get().AssetPath(sprite);
  auto it = cache.find(path);
  // Failed reads are cached as nullopt too, so a missing file is not tried again on this thread.
  if (it == cache.end()) it = cache.emplace(path, ReadAspect(path)).first;
  return it->second;
}

void Image::AppendCommands(const UIPlacement& placement, std::vector<DrawCommand>& out) const {
  float amount = Clamp01(fillAmount);
  if (color.a <= 0 || (fillMethod != FillMethod::NONE && amount <= 0)) return;
  DrawCommand command;
  command.kind = sprite.empty() ? DrawCommand::Kind::RECT : DrawCommand::Kind::SPRITE;
  command.sprite = DrawName::Borrow(sprite);
  command.center = placement.center;
  command.size = placement.size;
  command.rotation = placement.rotation;
  command.color = color;
  command.fill = fillMethod;
  command.fillAmount = fillMethod == FillMethod::NONE ? 1 : amount;
  command.clip = placement.clip;
  if ((preserveAspect || cover) && !sprite.empty() && command.size.y > 0) {
    if (std::optional<float> aspect = SpriteAspect(sprite)) {
      float boxAspect = command.size.x / command.size.y;
      // Fitting shrinks one side and covering grows one, so `cover` flips the test. For a square
      // picture in a 200 by 100 box, fitting narrows the width to 100 and covering raises the
      // height to 200.
      if ((*aspect > boxAspect) != cover) command.size.y = command.size.x / *aspect;
      else command.size.x = command.size.y * *aspect;
    }
  }
  if (command.kind == DrawCommand::Kind::RECT && amount < 1 &&
      (fillMethod == FillMethod::HORIZONTAL || fillMethod == FillMethod::VERTICAL)) {
    // A plain rectangle's linear fill is just a shorter rectangle, kept against its left or bottom edge.
    float radians = command.rotation * 0.017453292519943295f;
    Vec2 right{std::cos(radians), -std::sin(radians)}, up{-std::sin(radians), -std::cos(radians)};
    if (fillMethod == FillMethod::HORIZONTAL) {
      // The shift needs the full width, so it comes before the shrink: at width 200 and amount
      // 0.25 the centre moves 75 left and the width becomes 50, which leaves the left edge in
      // place.
      command.center = command.center - right * ((1 - amount) * command.size.x / 2);
      command.size.x *= amount;
    } else {
      command.center = command.center - up * ((1 - amount) * command.size.y / 2);
      command.size.y *= amount;
    }
    command.fill = FillMethod::NONE;
    command.fillAmount = 1;
  }
  if (command.size.x <= 0 || command.size.y <= 0) return;
  out.push_back(std::move(command));
}

}  // namespace engine
