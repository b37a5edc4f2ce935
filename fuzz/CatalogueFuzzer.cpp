// libFuzzer target: any bytes given to the sprite catalogue reader give a catalogue whose every
// size, spot and file name is one the renderer can be handed, or are refused with a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/SpriteCatalogue.h"

namespace {

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

bool Within(engine::Vec2 v, float min, float max) { return v.x >= min && v.x <= max && v.y >= min && v.y <= max; }

bool PlainName(const std::string& name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string fault;
  const std::optional<SpriteCatalogue> catalogue = ParseSpriteCatalogue(text, fault);
  if (!catalogue) {
    Require(!fault.empty());
    return 0;
  }
  Require(catalogue->entries.size() <= 4096 && catalogue->tiles.size() <= 4096);
  for (const CatalogueEntry& entry : catalogue->entries) {
    Require(!entry.path.empty() && entry.path.size() <= 256);
    if (entry.effect) {
      const ParticleLook& look = *entry.effect;
      Require(PlainName(look.sprite) && Within(look.size, 0.01f, 32) && !look.colors.empty());
      Require(look.flashSprite.empty() || (PlainName(look.flashSprite) && look.flashSize >= 0.01f && look.flashSize <= 32));
    } else {
      Require(PlainName(entry.sprite) && Within(entry.size, 0.01f, 32));
    }
    for (const engine::Vec2 spot : entry.spots) Require(Within(spot, 0, 16384));
  }
  for (const auto& [name, sprite] : catalogue->tiles) Require(!name.empty() && PlainName(sprite));
  return 0;
}
