#pragma once

#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Sprite pictures by asset path. SVGs are rasterised at the size they are shown, rounded up to
// a whole bucket so small size changes reuse the picture; a larger need re-rasterises, a smaller
// one keeps the larger picture. PNGs load at their own size. A picture that cannot be read is
// reported once and yields nothing from then on.
class TextureCache {
 public:
  static constexpr int kBucket = 32;
  static constexpr int kMaxSide = 4096;

  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A picture good for showing at width × height pixels; texture is null when there is none.
  SpriteTexture Get(const std::string& path, float width, float height);
  // Rasterises these at `pixelSize` on their longer side now.
  void Preload(const std::vector<std::string>& paths, int pixelSize);

  // Longer side a side of `pixels` is rasterised at.
  [[nodiscard]] static int BucketFor(float pixels);
  // Size of the picture held for `path`, 0 × 0 when none is held.
  [[nodiscard]] SpriteTexture Held(const std::string& path) const;

 private:
  struct Entry {
    bool failed = false;
    bool svg = false;
    std::string svgText;  // kept so growing does not read the file again
    SpriteTexture picture;
    int longSide = 0;  // of the held SVG rasterisation
  };
  Entry& Load(const std::string& path);
  void Rasterise(const std::string& path, Entry& entry, int longSide);
  void Fail(const std::string& path, Entry& entry, const std::string& why);

  SDL_Renderer* renderer_;
  int maxSide_ = kMaxSide;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
