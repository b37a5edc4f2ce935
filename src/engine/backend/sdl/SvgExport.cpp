/*
 * Turns one SVG file into a PNG of an exact size: the text is read, checked, rasterised, centred
 * on a clear page and saved. A step that returns early first releases what the earlier ones made,
 * and leaves its reason in `fault`. The stream reads straight from `text`, which therefore has to
 * outlive it.
 */
#include "engine/backend/sdl/SvgExport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <optional>

#include "engine/Files.h"
#include "engine/backend/sdl/SvgCheck.h"

namespace engine {

bool WriteSvgAsPng(const std::string& svgFile, int width, int height, const std::string& pngFile, std::string& fault) {
  std::string whyNot;
  const std::optional<std::string> text = ReadFile(svgFile, &whyNot);
  if (!text) {
    fault = svgFile + ": " + whyNot;
    return false;
  }
  SDL_RWops* source = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
  // SDL_image leaks what it parsed from a file with no picture in it, so such files are turned away.
  if (source == nullptr || IMG_isSVG(source) == 0) {
    if (source) SDL_RWclose(source);
    fault = svgFile + ": not an SVG file";
    return false;
  }
  // The stream is still open here and is closed by hand on this path. IMG_isSVG put it back at its
  // start, so it can go on to the rasteriser.
  if (const std::string why = WhySvgIsRefused(*text); !why.empty()) {
    SDL_RWclose(source);
    fault = svgFile + ": not rasterised: " + why;
    return false;
  }
  SDL_Surface* picture = IMG_LoadSizedSVG_RW(source, width, height);
  SDL_RWclose(source);
  if (picture == nullptr) {
    fault = svgFile + ": cannot rasterise it: " + IMG_GetError();
    return false;
  }
  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  bool written = false;
  if (page == nullptr) {
    fault = std::string("cannot make a picture to draw into: ") + SDL_GetError();
  } else {
    SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 0, 0, 0, 0));
    // Copied as it is, alpha included, rather than blended over the transparent page.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    // In a 100 × 50 page a square picture is 50 × 50 and lands at x = 25, y = 0. An odd spare
    // pixel falls to the right or the bottom.
    SDL_Rect at{(width - picture->w) / 2, (height - picture->h) / 2, picture->w, picture->h};
    if (SDL_BlitSurface(picture, nullptr, page, &at) != 0) {
      fault = std::string("cannot place the picture: ") + SDL_GetError();
    } else if (IMG_SavePNG(page, pngFile.c_str()) != 0) {
      fault = pngFile + ": " + IMG_GetError();
    } else {
      written = true;
    }
    SDL_FreeSurface(page);
  }
  SDL_FreeSurface(picture);
  return written;
}

}  // namespace engine
