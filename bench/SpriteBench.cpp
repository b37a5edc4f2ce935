#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/SpriteCatalogue.h"
#include "app/SpriteSet.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/TextureCache.h"

namespace {

// A software renderer over a picture in memory: no display needed, and textures are made the
// way the game's cache makes them.
struct Offscreen {
  Offscreen() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  ~Offscreen() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

std::vector<SpriteNeed> NeedsAt(int width, int height, std::string& fault) {
  std::optional<SpriteCatalogue> catalogue = LoadSpriteCatalogue(engine::EngineOptions{}.assetFolder + "/" + kSpriteCatalogueFile, fault);
  return catalogue ? SpriteSetAt(*catalogue, width, height) : std::vector<SpriteNeed>{};
}

// The whole sprite set, read from disk and rasterised at the sizes a window of width × height
// pixels needs, from an empty cache: first one picture after another as drawing asks for them,
// then as the start prepares them, on worker threads.
void RasteriseSpriteSet(benchmark::State& state, bool preload) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::string fault;
  const std::vector<SpriteNeed> needs = NeedsAt(width, height, fault);
  Offscreen offscreen;
  if (needs.empty() || !offscreen.renderer) {
    state.SkipWithError(fault.empty() ? "no software renderer" : fault.c_str());
    return;
  }
  const std::string folder = engine::EngineOptions{}.assetFolder + "/sprites/";
  double pixels = 0;
  std::vector<engine::SpriteSize> sizes;
  for (const SpriteNeed& need : needs) sizes.push_back({folder + need.sprite, need.width, need.height});
  for (auto _ : state) {
    engine::TextureCache cache(offscreen.renderer);
    if (preload) cache.Preload(sizes);
    pixels = 0;
    for (const engine::SpriteSize& size : sizes) {
      engine::SpriteTexture picture = cache.Get(size.path, size.width, size.height);
      pixels += static_cast<double>(picture.width) * picture.height;
    }
  }
  state.counters["sprites"] = static_cast<double>(needs.size());
  state.counters["Mpixels"] = pixels / 1e6;
}
void BM_RasteriseSpriteSet(benchmark::State& state) { RasteriseSpriteSet(state, false); }
void BM_PreloadSpriteSet(benchmark::State& state) { RasteriseSpriteSet(state, true); }

BENCHMARK(BM_RasteriseSpriteSet)->Args({540, 960})->Args({360, 640})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreloadSpriteSet)->Args({540, 960})->Args({360, 640})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
