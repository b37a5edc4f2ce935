/*
 * Holds at most one texture per asset path and rasterises an SVG again when it is to be shown
 * larger than the held picture allows. A file is read and checked once, then rasterised to a
 * surface on any thread, and the surface becomes the entry's texture on the thread that owns the
 * renderer. Drawing does all this on the spot, preloading spreads the rasterising over helpers and
 * waits for them, and background work leaves it to threads whose results Collect takes over later.
 * Those background threads never touch `entries_`: they work on tasks of their own and meet the
 * game only at lists under one mutex.
 */
#include "engine/backend/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "engine/Backend.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/backend/sdl/AssetFile.h"
#include "engine/backend/sdl/SvgCheck.h"

namespace engine {
namespace {

// Compares the last four characters in lower case, so "Hero.SVG" counts too. The lambda takes an
// unsigned char because tolower is undefined for negative values.
bool EndsWithSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".svg";
}

// The surface stays the caller's to free. On null the reason is left in SDL_GetError.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// The stream reads the text in place, so closing it frees nothing of the string. Empty text gives
// no stream and counts as no SVG.
bool LooksLikeSvg(const std::string& text) {
  SDL_RWops* probe = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  bool svg = probe != nullptr && IMG_isSVG(probe) != 0;
  if (probe) SDL_RWclose(probe);
  return svg;
}

}  // namespace

// Pictures to rasterise while the game runs, and the ones finished, shared with the workers.
struct TextureCache::Background {
  struct Task {
    std::string path;
    std::string file;  // read by the worker when `svg` is empty (the picture is not loaded yet)
    std::string svg;
    // A copy made when the task is queued, so the worker need not look at an entry the game may be
    // changing.
    HeldSize held;
    float width = 0, height = 0;
    bool unreadable = false;
    Raster raster;
  };
  // Guards both lists, `stop` and `running`. The thread list and `onThisThread` are used by the
  // game's thread alone.
  std::mutex mutex;
  std::vector<Task> todo;  // taken from the back
  std::vector<Task> done;
  bool stop = false;
  std::size_t running = 0;  // workers still taking tasks
  std::vector<std::thread> workers;
  // No worker could start (a browser page has no threads): Collect works through the list on
  // this thread, a slice per frame, so no single frame stalls for long.
  bool onThisThread = false;
  // One task's rasterisation, on whichever thread takes it.
  static void Work(const TextureCache& cache, Task& task);
};

// Text that is read and accepted here stays in the task, so Collect can give it to a new entry
// without a second read. A failed rasterisation is not `unreadable`; it shows as a raster without
// a surface.
void TextureCache::Background::Work(const TextureCache& cache, Task& task) {
  if (task.svg.empty()) {
    std::optional<std::string> text = ReadFile(task.file);
    if (text && LooksLikeSvg(*text) && WhySvgIsRefused(*text).empty()) task.svg = std::move(*text);
    else task.unreadable = true;  // reported when the game draws it, if ever
  }
  if (!task.unreadable) task.raster = cache.RasteriseToShow(task.svg, task.held, task.width, task.height);
}

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    // A renderer limited to 2048 × 2048 lowers the longest side from 4096 to 2048; a limit of 0
    // leaves it alone. It is set before any worker exists, so they can read it without a lock.
    int limit = std::min(info.max_texture_width, info.max_texture_height);
    if (limit > 0) maxSide_ = std::min(maxSide_, limit);
  }
}

TextureCache::~TextureCache() {
  if (background_) {
    {
      // The lock has to be let go before joining: a worker needs it to see `stop`. One in the
      // middle of a task finishes that first.
      std::lock_guard<std::mutex> lock(background_->mutex);
      background_->stop = true;
    }
    for (std::thread& worker : background_->workers) worker.join();
    for (Background::Task& task : background_->done)
      if (task.raster.surface) SDL_FreeSurface(task.raster.surface);
  }
  for (auto& [path, entry] : entries_)
    if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
}

int TextureCache::BucketFor(float pixels) {
  if (!(pixels > 0)) return kBucket;
  // 33 pixels give 64, while 32 give 32: the small subtraction keeps a rounding error just above a
  // whole bucket from costing another one. Capping before the cast keeps huge values within int.
  int bucket = static_cast<int>(std::ceil(std::min(pixels, static_cast<float>(kMaxSide)) / kBucket - 1e-4f)) * kBucket;
  return std::clamp(bucket, kBucket, kMaxSide);
}

SpriteTexture TextureCache::Held(const std::string& path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? SpriteTexture{} : it->second.picture;
}

// The entry stays in the map, marked as failed, so later calls find it and neither read the file
// nor report it again.
void TextureCache::Fail(const std::string& path, Entry& entry, const std::string& why) {
  entry.failed = true;
  if (entry.picture.texture) {
    SDL_DestroyTexture(entry.picture.texture);
    ++replacements_;
  }
  entry.picture = {};
  entry.svgText.clear();
  LogError("sprite " + path + " (" + AssetFile(path) + "): " + why + "; it will not be drawn");
}

// The reference stays valid while other paths are loaded, since an unordered_map does not move its
// elements when it grows; the preload jobs keep such pointers. An SVG comes back with its text but
// no picture yet, and `longSide` 0.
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
    if (!LooksLikeSvg(*text)) {
      Fail(path, entry, "not an SVG file: no <svg> tag near its start");
      return entry;
    }
    if (const std::string why = WhySvgIsRefused(*text); !why.empty()) {
      Fail(path, entry, "not rasterised: " + why);
      return entry;
    }
    entry.svg = true;
    entry.svgText = std::move(*text);
    return entry;
  }
  std::string whyNot;
  const std::optional<std::string> bytes = ReadFile(full, &whyNot);
  if (!bytes) {
    Fail(path, entry, "cannot read the file: " + whyNot);
    return entry;
  }
  // The final 1 makes the call close the stream, so `bytes` is needed only until it returns.
  SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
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

// Both limits are the same, so the longer side gets `longSide` and the other follows the shape: a
// 2:1 picture at 64 becomes 64 × 32. The result has either a surface, which the caller must free,
// or a reason. SDL keeps errors per thread, so the reason is fetched here.
TextureCache::Raster TextureCache::RasteriseAt(const std::string& svg, int longSide) const {
  Raster raster;
  longSide = std::min(longSide, maxSide_);
  SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = source ? IMG_LoadSizedSVG_RW(source, longSide, longSide) : nullptr;
  if (source) SDL_RWclose(source);
  if (surface == nullptr) {
    raster.why = std::string("cannot rasterise the SVG: ") + IMG_GetError();
  } else if (surface->w <= 0 || surface->h <= 0) {
    SDL_FreeSurface(surface);
    raster.why = "the SVG has no size";
  } else {
    raster.surface = surface;
    raster.longSide = longSide;
    return raster;
  }
  raster.failedAt = longSide;
  return raster;
}

// Returns neither surface nor reason when the held picture is large enough. It can also return
// both, when the second try fails after the first worked; Adopt then shows the first and reports
// the second.
TextureCache::Raster TextureCache::RasteriseToShow(const std::string& svg, HeldSize was, float width, float height) const {
  width = std::fabs(width);
  height = std::fabs(height);
  Raster best;
  bool held = was.any;
  int longSide = was.longSide, heldWidth = was.width, heldHeight = was.height;
  // The first rasterisation learns the picture's shape; a stretched sprite may need a second.
  for (int attempt = 0; attempt < 2; ++attempt) {
    float needed = std::max(width, height);
    if (held) {
      // Finds the long side at which both sides of the picture cover the sprite. To show a 2:1
      // picture at 100 × 100, the first try takes 128 and gives 128 × 64. The height now needs 100
      // * 128 / 64 = 200, so the second try takes 224 and gives 224 × 112.
      needed = std::max(width * longSide / static_cast<float>(heldWidth), height * longSide / static_cast<float>(heldHeight));
    }
    int bucket = std::min(BucketFor(needed), maxSide_);
    if (held && bucket <= longSide) break;
    Raster next = RasteriseAt(svg, bucket);
    if (next.surface == nullptr) {
      best.why = next.why;
      best.failedAt = next.failedAt;
      break;
    }
    if (best.surface) SDL_FreeSurface(best.surface);
    best.surface = next.surface;
    best.longSide = next.longSide;
    held = true;
    longSide = next.longSide;
    heldWidth = next.surface->w;
    heldHeight = next.surface->h;
  }
  return best;
}

// Takes over the surface and frees it whether or not a texture comes of it. It has to run on the
// renderer's thread. A failure is final for an entry that has no picture to fall back on.
void TextureCache::Adopt(const std::string& path, Entry& entry, Raster raster) {
  if (raster.surface) {
    SDL_Texture* texture = MakeTexture(renderer_, raster.surface);
    if (texture == nullptr) {
      raster.why = std::string("cannot make a texture: ") + SDL_GetError();
      raster.failedAt = raster.longSide;
    } else {
      if (entry.picture.texture) {
        SDL_DestroyTexture(entry.picture.texture);
        ++replacements_;
      }
      entry.picture = {texture, raster.surface->w, raster.surface->h};
      entry.longSide = raster.longSide;
    }
    SDL_FreeSurface(raster.surface);
  }
  if (raster.why.empty()) return;
  if (entry.picture.texture == nullptr) {
    Fail(path, entry, raster.why);
    return;
  }
  // Keep showing the smaller picture and stop asking for a larger one.
  entry.longSide = maxSide_;
  LogError("sprite " + path + " (" + AssetFile(path) + ") at " + std::to_string(raster.failedAt) + " px: " + raster.why);
}

SpriteTexture TextureCache::Get(const std::string& path, float width, float height) {
  Entry& entry = Load(path);
  if (entry.failed) return {};
  if (!entry.svg) return entry.picture;
  Raster raster = RasteriseToShow(entry.svgText, HeldOf(entry), width, height);
  if (raster.surface || !raster.why.empty()) Adopt(path, entry, raster);
  return entry.picture;
}

// Repeats the size choice of RasteriseToShow for a held picture, and the two have to agree. It may
// read the file, as Get would, but rasterises nothing.
bool TextureCache::NeedsRasterising(const std::string& path, float width, float height) {
  Entry& entry = Load(path);
  if (entry.failed || !entry.svg) return false;
  if (entry.picture.texture == nullptr) return true;
  width = std::fabs(width);
  height = std::fabs(height);
  const float needed = std::max(width * entry.longSide / static_cast<float>(entry.picture.width),
                                height * entry.longSide / static_cast<float>(entry.picture.height));
  return std::min(BucketFor(needed), maxSide_) > entry.longSide;
}

void TextureCache::PrepareInBackground(const std::vector<SpriteSize>& sprites) {
  if (!background_) background_ = std::make_unique<Background>();
  std::vector<Background::Task> tasks;
  std::unordered_map<std::string, std::size_t> queued;
  for (const SpriteSize& sprite : sprites) {
    const float width = std::fabs(sprite.width), height = std::fabs(sprite.height);
    auto [at, added] = queued.try_emplace(sprite.path, tasks.size());
    if (!added) {
      tasks[at->second].width = std::max(tasks[at->second].width, width);
      tasks[at->second].height = std::max(tasks[at->second].height, height);
      continue;
    }
    Background::Task task;
    task.path = sprite.path;
    task.width = width;
    task.height = height;
    if (auto held = entries_.find(sprite.path); held != entries_.end()) {
      if (!held->second.svg || held->second.failed) continue;
      // Copied rather than referred to, because Fail clears the entry's text and could do so while
      // a worker is reading it.
      task.svg = held->second.svgText;
      task.held = HeldOf(held->second);
    } else if (EndsWithSvg(sprite.path)) {
      task.file = AssetFile(sprite.path);
    } else {
      continue;  // pictures of their own size load quickly when first drawn
    }
    tasks.push_back(std::move(task));
  }
  // The largest are taken first, so that the workers run out of work at about the same time.
  std::sort(tasks.begin(), tasks.end(), [](const Background::Task& a, const Background::Task& b) {
    // Ascending order puts the largest at the back, where tasks are taken. Tasks left from an
    // earlier call wait until these are gone.
    return a.width * a.height < b.width * b.height;
  });
  Background& background = *background_;
  {
    std::lock_guard<std::mutex> lock(background.mutex);
    for (Background::Task& task : tasks) background.todo.push_back(std::move(task));
  }
  // Each thread runs its own copy of this after the function has returned. `this` and `background`
  // stay valid because the destructor joins the threads first.
  auto work = [this, &background] {
    for (;;) {
      Background::Task task;
      {
        std::lock_guard<std::mutex> lock(background.mutex);
        if (background.stop || background.todo.empty()) {
          // Counted down under the same lock that showed the list empty. New tasks are thus met
          // either by a worker that will look again or by a count that no longer includes this
          // one.
          --background.running;
          return;
        }
        task = std::move(background.todo.back());
        background.todo.pop_back();
      }
      Background::Work(*this, task);
      std::lock_guard<std::mutex> lock(background.mutex);
      background.done.push_back(std::move(task));
    }
  };
  // One core is left to the game.
  const std::size_t cores = std::max(2u, std::thread::hardware_concurrency());
  // Held while threads start, so a new worker cannot leave and count `running` down before it has
  // been counted up.
  std::lock_guard<std::mutex> lock(background.mutex);
  // With 20 tasks and 8 cores this is 7. An unknown core count reads as 0, is taken as 2 and gives
  // one worker.
  const std::size_t wanted = std::min({background.todo.size(), cores - 1, kMaxWorkers});
  while (background.running < wanted) {
    try {
      background.workers.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
    ++background.running;
  }
  // Also true when there was nothing to do; the slices then find an empty list.
  background.onThisThread = background.running == 0;
}

bool TextureCache::HasWorkLeft() const {
  if (!background_ || !background_->onThisThread) return false;
  std::lock_guard<std::mutex> lock(background_->mutex);
  return !background_->todo.empty();
}

void TextureCache::WorkASlice() {
  Background& background = *background_;
  std::lock_guard<std::mutex> lock(background.mutex);  // no worker shares it; for the record
  const auto start = std::chrono::steady_clock::now();
  // The time is checked between tasks, not within one: with tasks of 4 ms a second starts at 4 and
  // the slice ends at about 8.
  while (!background.todo.empty() && std::chrono::steady_clock::now() - start < kSlice) {
    Background::Task task = std::move(background.todo.back());
    background.todo.pop_back();
    Background::Work(*this, task);
    background.done.push_back(std::move(task));
  }
}

bool TextureCache::Collect() {
  if (!background_) return false;
  if (background_->onThisThread) WorkASlice();
  std::vector<Background::Task> done;
  {
    std::lock_guard<std::mutex> lock(background_->mutex);
    // Swapped out so that the textures are made without the lock and workers can go on delivering.
    done.swap(background_->done);
  }
  bool replaced = false;
  for (Background::Task& task : done) {
    Raster& raster = task.raster;
    raster.why.clear();  // a failure is reported when the game draws the picture, as for any other
    auto it = entries_.find(task.path);
    if (it == entries_.end()) {
      // No entry is made, so the first draw loads the file itself and reports what is wrong.
      if (task.unreadable || raster.surface == nullptr) continue;
      Entry& entry = entries_[task.path];
      entry.svg = true;
      entry.svgText = std::move(task.svg);
      Adopt(task.path, entry, raster);
      continue;
    }
    Entry& entry = it->second;
    // The game may have drawn the picture at a larger size meanwhile.
    if (raster.surface == nullptr || entry.failed || !entry.svg || raster.longSide <= entry.longSide) {
      if (raster.surface) SDL_FreeSurface(raster.surface);
      continue;
    }
    // Noted before Adopt, after which a first picture would look like a replacement.
    replaced |= entry.picture.texture != nullptr;
    Adopt(task.path, entry, raster);
  }
  return replaced;
}

void TextureCache::RunJobs(std::vector<Job>& jobs) {
  // The largest first, so that the workers run out of work at about the same time.
  std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.width * a.height > b.width * b.height; });
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // Each index is handed out once, so a job's raster is written by one thread and needs no lock.
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      Job& job = jobs[i];
      job.raster = job.fixed ? RasteriseAt(job.entry->svgText, static_cast<int>(job.width))
                             : RasteriseToShow(job.entry->svgText, HeldOf(*job.entry), job.width, job.height);
    }
  };
  const std::size_t wanted = std::min<std::size_t>({jobs.size(), std::max(1u, std::thread::hardware_concurrency()), kMaxWorkers});
  std::vector<std::thread> helpers;
  // Starts at 1 because this thread is one of the `wanted`: three jobs on eight cores get two
  // helpers.
  for (std::size_t i = 1; i < wanted; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // a platform without threads: this thread does the rest
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  // Only after the joins are all rasters complete. Jobs whose held picture was large enough have
  // nothing to adopt.
  for (Job& job : jobs)
    if (job.raster.surface || !job.raster.why.empty()) Adopt(*job.path, *job.entry, job.raster);
}

void TextureCache::Preload(const std::vector<std::string>& paths, int pixelSize) {
  const float bucket = static_cast<float>(std::min(BucketFor(static_cast<float>(pixelSize)), maxSide_));
  std::vector<Job> jobs;
  std::unordered_set<const Entry*> queued;
  for (const std::string& path : paths) {
    Entry& entry = Load(path);
    // An entry without a picture has `longSide` 0 and so qualifies. The insert comes last, to note
    // only what is queued, and keeps a path listed twice from being rasterised twice.
    if (entry.svg && !entry.failed && bucket > static_cast<float>(entry.longSide) && queued.insert(&entry).second)
      jobs.push_back({&path, &entry, bucket, bucket, true, {}});
  }
  RunJobs(jobs);
}

void TextureCache::Preload(const std::vector<SpriteSize>& sprites) {
  std::vector<Job> jobs;
  std::unordered_map<const Entry*, std::size_t> queued;
  for (const SpriteSize& sprite : sprites) {
    Entry& entry = Load(sprite.path);
    if (!entry.svg || entry.failed) continue;
    const float width = std::fabs(sprite.width), height = std::fabs(sprite.height);
    // A sprite listed at 100 × 20 and at 40 × 60 becomes one job of 100 × 60, which serves both.
    auto [at, added] = queued.try_emplace(&entry, jobs.size());
    if (added) {
      jobs.push_back({&sprite.path, &entry, width, height, false, {}});
    } else {
      jobs[at->second].width = std::max(jobs[at->second].width, width);
      jobs[at->second].height = std::max(jobs[at->second].height, height);
    }
  }
  RunJobs(jobs);
}

}  // namespace engine
