// libFuzzer target: any bytes given to the sprite check either are refused with a reason, or are
// rasterised by SDL_image as the game would, without a leak, a crash or a hang.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/backend/sdl/SvgCheck.h"

namespace {

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string why = engine::WhySvgIsRefused(text);
  if (!why.empty()) return 0;
  Require(size <= engine::SvgBounds::kBytes);
  // As the game hands a file over: only once SDL_image takes it for an SVG.
  SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (source == nullptr) return 0;
  if (IMG_isSVG(source) != 0) {
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(source, 32, 32);
    if (picture != nullptr) SDL_FreeSurface(picture);
  }
  SDL_RWclose(source);
  return 0;
}
