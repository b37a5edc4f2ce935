#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct SpriteSize;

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
  static constexpr std::size_t kMaxWorkers = 8;
  // How long one frame's share of preparing pictures on the game's own thread may last.
  static constexpr std::chrono::milliseconds kSlice{6};

  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A picture good for showing at width × height pixels; texture is null when there is none.
  SpriteTexture Get(const std::string& path, float width, float height);
  // Rasterises these at `pixelSize` on their longer side now.
  void Preload(const std::vector<std::string>& paths, int pixelSize);
  // Rasterises these now as Get would for showing them at their sizes. The SVGs are rasterised
  // on worker threads; only the textures are made on this one.
  void Preload(const std::vector<SpriteSize>& sprites);
  // The same on worker threads, while the game runs: Collect takes the finished pictures over.
  // Pictures drawn meanwhile are rasterised when drawn, as ever. Work left undone when the cache
  // goes is dropped.
  void PrepareInBackground(const std::vector<SpriteSize>& sprites);
  // Makes textures of what the workers finished. True when one replaced a picture already held,
  // which may be on screen and is now sharper. Where no worker thread could start, it first
  // rasterises what it can of the rest in one slice of time.
  bool Collect();
  // Whether pictures are still to be prepared by Collect's slices; the loop keeps calling it then.
  [[nodiscard]] bool HasWorkLeft() const;
  // Whether Get would rasterise to show this at width × height.
  [[nodiscard]] bool NeedsRasterising(const std::string& path, float width, float height);

  // Longer side a side of `pixels` is rasterised at.
  [[nodiscard]] static int BucketFor(float pixels);
  // Size of the picture held for `path`, 0 × 0 when none is held.
  [[nodiscard]] SpriteTexture Held(const std::string& path) const;
  // Counts the pictures replaced or dropped so far: a texture handed out before may be gone, and
  // what was drawn with it may look different drawn again.
  [[nodiscard]] std::uint64_t replacements() const { return replacements_; }

 private:
  struct Entry {
    bool failed = false;
    bool svg = false;
    std::string svgText;  // kept so growing does not read the file again
    SpriteTexture picture;
    int longSide = 0;  // of the held SVG rasterisation
  };
  // What is held of a picture, as far as choosing the size of the next rasterisation goes.
  struct HeldSize {
    bool any = false;
    int longSide = 0, width = 0, height = 0;
  };
  [[nodiscard]] static HeldSize HeldOf(const Entry& entry) {
    return {entry.picture.texture != nullptr, entry.longSide, entry.picture.width, entry.picture.height};
  }
  // One rasterisation of an entry's SVG, made on any thread.
  struct Raster {
    SDL_Surface* surface = nullptr;
    int longSide = 0;
    std::string why;    // why the last try failed; empty when none did
    int failedAt = 0;   // the long side that failed
  };
  struct Job {
    const std::string* path;
    Entry* entry;
    float width, height;  // to show at; a fixed long side when `fixed`
    bool fixed;
    Raster raster;
  };
  Entry& Load(const std::string& path);
  // Safe on any thread: they read only their arguments and maxSide_, which never changes.
  [[nodiscard]] Raster RasteriseToShow(const std::string& svg, HeldSize held, float width, float height) const;
  [[nodiscard]] Raster RasteriseAt(const std::string& svg, int longSide) const;
  void Adopt(const std::string& path, Entry& entry, Raster raster);
  void RunJobs(std::vector<Job>& jobs);
  struct Background;
  void WorkASlice();
  void Fail(const std::string& path, Entry& entry, const std::string& why);

  SDL_Renderer* renderer_;
  int maxSide_ = kMaxSide;
  std::uint64_t replacements_ = 0;
  std::unordered_map<std::string, Entry> entries_;
  std::unique_ptr<Background> background_;
};

}  // namespace engine
