#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Backend.h"

#include "engine/backend/sdl/TextCache.h"
#include "engine/backend/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct DrawCommand;
struct DrawList;

// Whole pixels from left and top up to, not including, right and bottom.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  [[nodiscard]] bool Empty() const { return right <= left || bottom <= top; }
  [[nodiscard]] long long Area() const { return Empty() ? 0 : static_cast<long long>(right - left) * (bottom - top); }
  [[nodiscard]] bool Overlaps(const PixelRect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  [[nodiscard]] bool Contains(const PixelRect& o) const {
    return left <= o.left && top <= o.top && o.right <= right && o.bottom <= bottom;
  }
  [[nodiscard]] PixelRect Intersect(const PixelRect& o) const;
  [[nodiscard]] PixelRect Union(const PixelRect& o) const;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Draws a draw list with an SDL renderer, in order, without presenting it.
// Fills: HORIZONTAL keeps the left part, VERTICAL the bottom part, RADIAL_360 a sector that starts
// at twelve o'clock and grows clockwise, as the picture appears on screen.
//
// When the picture drawn into still holds the last list drawn and the list's changes say where it
// differs, only the parts that changed are drawn again, unless they cover much of it; either way
// the picture comes out the same, pixel for pixel.
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer, std::string fontFile = {});
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // `kept`: the picture drawn into still holds what the last Draw left there.
  void Draw(const DrawList& list, bool kept = false);

  // What the last Draw drew again: all of it, or the pixels of these rectangles only.
  [[nodiscard]] bool drewAll() const { return drewAll_; }
  [[nodiscard]] const std::vector<PixelRect>& drawnParts() const { return damage_; }

  [[nodiscard]] TextureCache& textures() { return textures_; }
  [[nodiscard]] TextCache& texts() { return texts_; }

 private:
  // A copy of (part of) a picture already scaled to the size it is shown at, for the software
  // renderer, whose scaling samples differently when a clip cuts into the picture.
  struct ScaledCopy {
    SDL_Texture* from = nullptr;
    PixelRect source{};
    int width = 0, height = 0;
    SDL_Texture* copy = nullptr;
    std::uint64_t used = 0;
  };

  void DrawAll(const DrawList& list);
  void DrawParts(const DrawList& list);
  void DrawCommandClipped(const DrawCommand& command, const std::optional<PixelRect>& area);
  void DrawSprite(const DrawCommand& command, const std::optional<PixelRect>& clip);
  void DrawRect(const DrawCommand& command);
  void DrawText(const DrawCommand& command);
  void RasteriseMissing(const DrawList& list);
  void MeasureBounds(const DrawList& list);
  [[nodiscard]] PixelRect BoundsOf(const DrawCommand& command);
  // The damaged rectangles of a list against the last one drawn; false when it is best drawn whole.
  [[nodiscard]] bool FindDamage(const DrawList& list);
  void SetClip(const std::optional<PixelRect>& clip);
  [[nodiscard]] SDL_Texture* ScaledCopyOf(SDL_Texture* from, const PixelRect& source, int width, int height);
  void DropScaledCopies();

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  bool software_ = false;
  std::vector<SpriteSize> missing_;
  PixelRect picture_{};                 // the size of what is drawn into
  std::vector<PixelRect> bounds_;       // of each command of the list being drawn
  std::vector<PixelRect> shownBounds_;  // of each command of the last list drawn
  std::uint64_t shownReplacements_ = 0;  // the texture cache's count when it was drawn
  bool anyDrawn_ = false;
  std::vector<PixelRect> damage_;
  bool drewAll_ = true;
  std::optional<PixelRect> clip_;  // as last set on the renderer
  std::vector<ScaledCopy> copies_;
  std::uint64_t copiesReplacements_ = 0;  // the texture cache's count the copies were made under
  std::uint64_t draws_ = 0;
};

}  // namespace engine
