#pragma once

#include <string>
#include <vector>

#include "engine/Backend.h"

#include "engine/backend/sdl/TextCache.h"
#include "engine/backend/sdl/TextureCache.h"

struct SDL_Renderer;

namespace engine {

struct DrawCommand;
struct DrawList;

// Draws a draw list with an SDL renderer, in order, without presenting it.
// Fills: HORIZONTAL keeps the left part, VERTICAL the bottom part, RADIAL_360 a sector that starts
// at twelve o'clock and grows clockwise, as the picture appears on screen.
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer, std::string fontFile = {});

  void Draw(const DrawList& list);

  [[nodiscard]] TextureCache& textures() { return textures_; }
  [[nodiscard]] TextCache& texts() { return texts_; }

 private:
  void DrawSprite(const DrawCommand& command);
  void DrawRect(const DrawCommand& command);
  void DrawText(const DrawCommand& command);
  void RasteriseMissing(const DrawList& list);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  std::vector<SpriteSize> missing_;
};

}  // namespace engine
