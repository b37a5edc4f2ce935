#include "engine/backend/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/backend/sdl/AssetFile.h"

namespace engine {
namespace {

bool EndsWithSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".svg";
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    int limit = std::min(info.max_texture_width, info.max_texture_height);
    if (limit > 0) maxSide_ = std::min(maxSide_, limit);
  }
}

TextureCache::~TextureCache() {
  for (auto& [path, entry] : entries_)
    if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
}

int TextureCache::BucketFor(float pixels) {
  if (!(pixels > 0)) return kBucket;
  int bucket = static_cast<int>(std::ceil(std::min(pixels, static_cast<float>(kMaxSide)) / kBucket - 1e-4f)) * kBucket;
  return std::clamp(bucket, kBucket, kMaxSide);
}

SpriteTexture TextureCache::Held(const std::string& path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? SpriteTexture{} : it->second.picture;
}

void TextureCache::Fail(const std::string& path, Entry& entry, const std::string& why) {
  entry.failed = true;
  if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
  entry.picture = {};
  entry.svgText.clear();
  LogError("sprite " + path + " (" + AssetFile(path) + "): " + why + "; it will not be drawn");
}

TextureCache::Entry& TextureCache::Load(const std::string& path) {
  auto [it, isNew] = entries_.try_emplace(path);
  Entry& entry = it->second;
  if (!isNew) return entry;
  const std::string full = AssetFile(path);
  if (EndsWithSvg(path)) {
    std::string whyNot;
    std::optional<std::string> text = ReadFile(full, &whyNot);
    if (!text) {
      Fail(path, entry, "cannot read the file: " + whyNot);
      return entry;
    }
    // SDL_image looks for the tag only near the start; and it leaks what it parsed from a file
    // with no picture in it, so such files are turned away before rasterising.
    SDL_RWops* probe = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
    bool looksLikeSvg = probe != nullptr && IMG_isSVG(probe) != 0;
    if (probe) SDL_RWclose(probe);
    if (!looksLikeSvg) {
      Fail(path, entry, "not an SVG file: no <svg> tag near its start");
      return entry;
    }
    entry.svg = true;
    entry.svgText = std::move(*text);
    return entry;
  }
  SDL_Surface* surface = IMG_Load(full.c_str());
  if (surface == nullptr) {
    Fail(path, entry, std::string("cannot load the image: ") + IMG_GetError());
    return entry;
  }
  SDL_Texture* texture = MakeTexture(renderer_, surface);
  int width = surface->w, height = surface->h;
  SDL_FreeSurface(surface);
  if (texture == nullptr) {
    Fail(path, entry, std::string("cannot make a texture: ") + SDL_GetError());
    return entry;
  }
  entry.picture = {texture, width, height};
  return entry;
}

void TextureCache::Rasterise(const std::string& path, Entry& entry, int longSide) {
  longSide = std::min(longSide, maxSide_);
  SDL_RWops* source = SDL_RWFromConstMem(entry.svgText.data(), static_cast<int>(entry.svgText.size()));
  SDL_Surface* surface = source ? IMG_LoadSizedSVG_RW(source, longSide, longSide) : nullptr;
  if (source) SDL_RWclose(source);
  SDL_Texture* texture = nullptr;
  std::string why;
  if (surface == nullptr) {
    why = std::string("cannot rasterise the SVG: ") + IMG_GetError();
  } else if (surface->w <= 0 || surface->h <= 0) {
    why = "the SVG has no size";
  } else if ((texture = MakeTexture(renderer_, surface)) == nullptr) {
    why = std::string("cannot make a texture: ") + SDL_GetError();
  }
  if (texture == nullptr) {
    if (surface) SDL_FreeSurface(surface);
    if (entry.picture.texture == nullptr) {
      Fail(path, entry, why);
    } else {
      // Keep showing the smaller picture and stop asking for a larger one.
      entry.longSide = maxSide_;
      LogError("sprite " + path + " (" + AssetFile(path) + ") at " + std::to_string(longSide) + " px: " + why);
    }
    return;
  }
  if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
  entry.picture = {texture, surface->w, surface->h};
  entry.longSide = longSide;
  SDL_FreeSurface(surface);
}

SpriteTexture TextureCache::Get(const std::string& path, float width, float height) {
  Entry& entry = Load(path);
  if (entry.failed) return {};
  if (!entry.svg) return entry.picture;
  width = std::fabs(width);
  height = std::fabs(height);
  // The first rasterisation learns the picture's shape; a stretched sprite may need a second.
  for (int attempt = 0; attempt < 2 && !entry.failed; ++attempt) {
    float needed = std::max(width, height);
    if (entry.picture.texture) {
      needed = std::max(width * entry.longSide / static_cast<float>(entry.picture.width),
                        height * entry.longSide / static_cast<float>(entry.picture.height));
    }
    int bucket = std::min(BucketFor(needed), maxSide_);
    if (entry.picture.texture && bucket <= entry.longSide) break;
    Rasterise(path, entry, bucket);
  }
  return entry.picture;
}

void TextureCache::Preload(const std::vector<std::string>& paths, int pixelSize) {
  int bucket = std::min(BucketFor(static_cast<float>(pixelSize)), maxSide_);
  for (const std::string& path : paths) {
    Entry& entry = Load(path);
    if (entry.svg && !entry.failed && bucket > entry.longSide) Rasterise(path, entry, bucket);
  }
}

}  // namespace engine
