#include "app/SpriteSet.h"

#include <algorithm>
#include <cmath>

#include "app/SpriteCatalogue.h"
#include "board/Board.h"
#include "engine/Backend.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

// Sprites are drawn on a canvas of 128 pixels per 0.95 world units; screen art at the UI's
// reference resolution.
constexpr float kCanvasPixelsPerUnit = 128 / 0.95f;
// The play screen frames the widest shipped board (9 cells) with this much room, in world units.
constexpr int kBoardCells = 9;
constexpr float kBoardSideRoom = 2 * 0.45f;
constexpr float kBoardHeightRoom = 2.4f + 1.9f;
// Screen art is drawn larger than its laid-out size: a popup grows past it as it opens, a bar or
// a frame stretches one way more than the other. Prepared smaller than drawn, a picture is
// rasterised again in the frame that first shows it, so it is prepared with this much to spare;
// full-width art covers the window and only a band across it is drawn taller.
constexpr float kScreenArtRoom = 1.6f;
constexpr float kFullWidthRoom = 1.1f;

[[nodiscard]] bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The tighter side decides, so the grid and the room around it fit both ways; a tall window is
// limited by its width.
[[nodiscard]] float BoardPixelsPerUnit(float width, float height) {
  const float grid = kBoardCells * Board::NodeSize();
  return std::min(width / (grid + kBoardSideRoom), height / (grid + kBoardHeightRoom));
}

}  // namespace

std::vector<SpriteNeed> SpriteSetAt(const SpriteCatalogue& catalogue, int windowWidth, int windowHeight) {
  const float width = static_cast<float>(windowWidth), height = static_cast<float>(windowHeight);
  const engine::Vec2 reference = engine::Canvas::kReferenceResolution;
  const float canvasScale = std::sqrt(width / reference.x * (height / reference.y)) * kScreenArtRoom;
  // Pictures as wide as the canvas cover the whole window, whichever way it turns.
  const float coverScale = std::max(width / reference.x, height / reference.y) * kFullWidthRoom;
  const float boardScale = BoardPixelsPerUnit(width, height);

  std::vector<SpriteNeed> needs;
  auto need = [&](const std::string& sprite, float w, float h) {
    auto held = std::find_if(needs.begin(), needs.end(), [&](const SpriteNeed& n) { return n.sprite == sprite; });
    if (held == needs.end()) {
      needs.push_back({sprite, w, h});
    } else if (std::max(w, h) > std::max(held->width, held->height)) {
      *held = {sprite, w, h};
    }
  };
  for (const CatalogueEntry& entry : catalogue.entries) {
    if (entry.effect) {
      // Particles, the beams of stripes included, are drawn in squares as wide as they are.
      const float particle = entry.effect->size.y * boardScale;
      need(entry.effect->sprite, particle, particle);
      if (!entry.effect->flashSprite.empty()) {
        const float flash = entry.effect->flashSize * boardScale;
        need(entry.effect->flashSprite, flash, flash);
      }
      continue;
    }
    const engine::Vec2 canvas{entry.size.x * kCanvasPixelsPerUnit, entry.size.y * kCanvasPixelsPerUnit};
    const bool onCanvas = StartsWith(entry.path, "UI/") || StartsWith(entry.path, "Cakes/") ||
                          StartsWith(entry.path, "Prefabs/MapScene/");
    if (onCanvas && canvas.x >= reference.x - 1)
      need(entry.sprite, canvas.x * coverScale, canvas.y * coverScale);
    else if (onCanvas)
      need(entry.sprite, canvas.x * canvasScale, canvas.y * canvasScale);
    else
      need(entry.sprite, entry.size.x * boardScale, entry.size.y * boardScale);
  }
  return needs;
}

void PrepareSpriteSet() {
  engine::Engine& engine = engine::Engine::Get();
  std::string fault;
  const std::optional<SpriteCatalogue> catalogue = LoadSpriteCatalogue(engine.AssetPath(kSpriteCatalogueFile), fault);
  if (!catalogue) {
    engine::LogError(fault + "; sprites are prepared when first drawn");
    return;
  }
  const engine::Vec2 screen = engine.backend().ScreenSize();
  std::vector<engine::SpriteSize> sizes;
  for (const SpriteNeed& need : SpriteSetAt(*catalogue, static_cast<int>(screen.x), static_cast<int>(screen.y)))
    sizes.push_back({"sprites/" + need.sprite, need.width, need.height});
  engine.backend().PrepareSprites(sizes);
}
