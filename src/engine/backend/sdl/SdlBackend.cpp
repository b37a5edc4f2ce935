#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/backend/sdl/Painter.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/TextureCache.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

namespace engine {
namespace {

constexpr Uint32 kVideo = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

#if !defined(__EMSCRIPTEN__)
// A portrait window taller than the desktop would open with its bottom off screen.
void FitToDesktop(int& width, int& height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
  int room = usable.h * 9 / 10;
  if (height <= room) return;
  width = std::max(1, width * room / height);
  height = room;
}
#endif

// The name of the OpenGL rasteriser behind `renderer` when it is one that runs on the processor;
// empty for a graphics chip, for other renderers, and when the user named a renderer to use.
std::string SoftwareRasteriser(SDL_Renderer* renderer) {
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (chosen != nullptr && *chosen != '\0') return {};
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return {};
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  if (name == nullptr) return {};
  const std::string rasteriser(reinterpret_cast<const char*>(name));
  std::string lower = rasteriser;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software"})
    if (lower.find(soft) != std::string::npos) return rasteriser;
  return {};
}

}  // namespace

bool SdlBackend::StartVideo(bool offscreen) {
  if (offscreen) {
    // Without this SDL picks its offscreen driver, which wants a runtime folder and warns.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Tells the destructor to reset the hint; left in place, it could give a window opened later
    // in the same process the dummy driver too.
    forcedDummyVideo_ = true;
  }
  // Android's back button then arrives as the key SDLK_AC_BACK, which Translate turns into BACK,
  // and does not leave the app by itself.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // Linear filtering. SDL reads this hint when a texture is made, so it has to be set before the
  // first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_InitSubSystem(kVideo) != 0) {
    LogError(std::string("cannot start SDL video: ") + SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  // IMG_Init returns the set of loaders that are ready, not an error code, so the PNG bit itself
  // is tested.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    LogError(std::string("cannot start PNG loading: ") + IMG_GetError());
    return false;
  }
  imageStarted_ = true;
  return true;
}

std::unique_ptr<SdlBackend> SdlBackend::OpenWindow(const std::string& title, int width, int height) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend);
  if (!backend->StartVideo(false)) return nullptr;
#if defined(__EMSCRIPTEN__)
  // A page's window is its canvas, which the page's style stretches over the viewport; SDL then
  // follows it through turns and resizes, at the device's pixel ratio.
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS) {
    width = static_cast<int>(cssWidth);
    height = static_cast<int>(cssHeight);
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
#else
  width = std::max(width, 1);
  height = std::max(height, 1);
  FitToDesktop(width, height);
#endif
  backend->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (backend->window_ == nullptr) {
    LogError("cannot open a " + std::to_string(width) + " x " + std::to_string(height) + " window: " + SDL_GetError());
    return nullptr;
  }
  // SDL's software renderer draws into the window's own pixels, not through OpenGL in software.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (backend->renderer_ == nullptr) {
    LogWarning(std::string("no hardware renderer (") + SDL_GetError() + "); drawing in software");
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
  } else if (const std::string rasteriser = SoftwareRasteriser(backend->renderer_); !rasteriser.empty()) {
    // OpenGL drawn by the processor spends several times what SDL's own software drawing does on
    // the same frames, and copying a whole window's picture each frame costs it a fifth of a core.
    LogInfo("OpenGL is drawn by the processor here (" + rasteriser + "): drawing with SDL's software renderer instead");
    SDL_DestroyRenderer(backend->renderer_);
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (backend->renderer_ == nullptr)
      backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (backend->renderer_ == nullptr) {
    LogError(std::string("cannot draw into the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(backend->renderer_, &info) == 0) {
    backend->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    LogInfo(std::string("drawing with SDL's ") + info.name + " renderer" + (backend->vsync_ ? ", in step with the display" : ""));
  }
  backend->audio_ = std::make_unique<SdlAudio>(SdlAudio::Output::DEVICE);
  backend->Finish();
  return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::OpenOffscreen(int width, int height) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend);
  if (!backend->StartVideo(true)) return nullptr;
  // Four bytes a pixel, which lets PixelAt read each one as a single Uint32.
  backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (backend->surface_ == nullptr) {
    LogError("cannot make a " + std::to_string(width) + " x " + std::to_string(height) + " picture to draw into: " +
             SDL_GetError());
    return nullptr;
  }
  // This renderer draws straight into surface_, so the surface has to outlive it.
  backend->renderer_ = SDL_CreateSoftwareRenderer(backend->surface_);
  if (backend->renderer_ == nullptr) {
    LogError(std::string("cannot draw offscreen: ") + SDL_GetError());
    return nullptr;
  }
  backend->audio_ = std::make_unique<SdlAudio>(SdlAudio::Output::SILENT);
  backend->Finish();
  return backend;
}

bool SdlBackend::ResizeOffscreen(int width, int height) {
  if (surface_ == nullptr) {
    LogError("only an offscreen picture can be resized this way");
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer == nullptr) {
    LogError("cannot make a " + std::to_string(width) + " x " + std::to_string(height) + " picture to draw into: " +
             SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  // The pictures held belong to the old renderer: they go with it and are made again as drawn.
  painter_.reset();
  if (kept_) SDL_DestroyTexture(kept_);
  kept_ = nullptr;
  keptHoldsLast_ = false;
  cannotKeep_ = false;
  outputHoldsLast_ = false;
  screenLost_ = true;
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
  surface_ = surface;
  renderer_ = renderer;
  Finish();
  needsRepaint_ = true;
  return true;
}

void SdlBackend::Finish() {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  painter_ = std::make_unique<Painter>(renderer_);
  MeasureScreen();
}

SdlBackend::~SdlBackend() {
  painter_.reset();
  if (kept_) SDL_DestroyTexture(kept_);
  audio_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (imageStarted_) IMG_Quit();
  if (videoStarted_) SDL_QuitSubSystem(kVideo);
  if (forcedDummyVideo_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // The last user of SDL also frees SDL's own per-thread records.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

void SdlBackend::MeasureScreen() {
  int width = 0, height = 0;
  if (surface_) {
    width = surface_->w;
    height = surface_->h;
    // A picture in memory has one point to a pixel, so FromWindowPoints leaves positions
    // unchanged.
    windowPoints_ = {static_cast<float>(width), static_cast<float>(height)};
  } else {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    int pointsWide = 0, pointsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    windowPoints_ = {static_cast<float>(pointsWide), static_cast<float>(pointsHigh)};
  }
  screenSize_ = {static_cast<float>(width), static_cast<float>(height)};
}

// On a display with two pixels to a point, a 540 x 960 window has 1080 x 1920 pixels, and a click
// at (270, 480) becomes (540, 960). A window size of zero gives a factor of 1 instead of a
// division by zero.
Vec2 SdlBackend::FromWindowPoints(float x, float y) const {
  float scaleX = windowPoints_.x > 0 ? screenSize_.x / windowPoints_.x : 1;
  float scaleY = windowPoints_.y > 0 ? screenSize_.y / windowPoints_.y : 1;
  return {x * scaleX, y * scaleY};
}

void SdlBackend::PollEvents(std::vector<InputEvent>& out) {
  SDL_Event event;
  TextureCache& textures = painter_->textures();
  // Only after the first screen is up, so that the workers do not slow it down nor rasterise
  // its pictures a second time.
  if (shownPicture_ && !toPrepare_.empty()) {
    textures.PrepareInBackground(toPrepare_);
    toPrepare_.clear();
  }
  if (shownPicture_) audio_->DecodeAhead();
  if (textures.Collect()) needsRepaint_ = true;
  while (SDL_PollEvent(&event)) {
    Translate(event, out);
    // A phone may suspend the app inside the next poll: let the game hear of the pause first.
    if (!out.empty() && out.back().type == InputEvent::Type::PAUSE) break;
  }
  MeasureScreen();
}

void SdlBackend::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  using Type = InputEvent::Type;
  auto pause = [&](bool background) {
    if (background == inBackground_) return;  // a phone sends both the app and the window event
    inBackground_ = background;
    out.push_back({background ? Type::PAUSE : Type::RESUME, {}});
  };
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: out.push_back({Type::QUIT, {}}); break;
    case SDL_APP_WILLENTERBACKGROUND: pause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: pause(false); break;
    case SDL_WINDOWEVENT:
      // A browser tab that is switched away from or closed hides its window.
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) pause(true);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) pause(false);
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) MeasureScreen();
      // The window's picture was lost or may have been: it is shown whole again.
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          needsRepaint_ = true;
          screenLost_ = true;
          break;
        default: break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      needsRepaint_ = true;
      screenLost_ = true;
      keptHoldsLast_ = false;
      break;
    case SDL_KEYDOWN:
      if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
        out.push_back({Type::BACK, {}});
      break;
    // SDL mirrors each touch as a mouse event and may mirror the mouse as touch; only the
    // originals count, and the first of them to press owns the pointer until it lifts.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (pointerOwner_ != PointerOwner::NONE) break;
      pointerOwner_ = PointerOwner::MOUSE;
      out.push_back({Type::POINTER_DOWN, FromWindowPoints(event.button.x, event.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || pointerOwner_ == PointerOwner::FINGER) break;
      out.push_back({Type::POINTER_MOVE, FromWindowPoints(event.motion.x, event.motion.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (pointerOwner_ != PointerOwner::MOUSE) break;
      pointerOwner_ = PointerOwner::NONE;
      out.push_back({Type::POINTER_UP, FromWindowPoints(event.button.x, event.button.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& touch = event.tfinger;
      if (touch.touchId == SDL_MOUSE_TOUCHID) break;
      Vec2 at{touch.x * screenSize_.x, touch.y * screenSize_.y};
      if (event.type == SDL_FINGERDOWN) {
        if (pointerOwner_ != PointerOwner::NONE) break;
        pointerOwner_ = PointerOwner::FINGER;
        finger_ = touch.fingerId;
        out.push_back({Type::POINTER_DOWN, at});
        break;
      }
      if (pointerOwner_ != PointerOwner::FINGER || touch.fingerId != finger_) break;
      if (event.type == SDL_FINGERUP) pointerOwner_ = PointerOwner::NONE;
      out.push_back({event.type == SDL_FINGERUP ? Type::POINTER_UP : Type::POINTER_MOVE, at});
      break;
    }
    default: break;
  }
}

bool SdlBackend::KeepPicture() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return false;
  if (kept_) {
    int keptWidth = 0, keptHeight = 0;
    SDL_QueryTexture(kept_, nullptr, nullptr, &keptWidth, &keptHeight);
    if (keptWidth == width && keptHeight == height) return keptHoldsLast_;
    SDL_DestroyTexture(kept_);
    kept_ = nullptr;
  }
  keptHoldsLast_ = false;
  if (cannotKeep_ || !SDL_RenderTargetSupported(renderer_)) return false;
  // In the output's own format, so that showing it is a plain copy.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (surface_) {
    format = surface_->format->format;
  } else if (software_) {
    if (SDL_Surface* window = SDL_GetWindowSurface(window_)) format = window->format->format;
  }
  kept_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (kept_ == nullptr) {
    cannotKeep_ = true;
    LogWarning(std::string("each frame is drawn whole: no picture to keep between frames (") + SDL_GetError() + ")");
    return false;
  }
  SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
  return false;
}

void SdlBackend::Present(const DrawList& list) {
  needsRepaint_ = false;
  ++presents_;
  shownPicture_ |= !list.commands.empty();
  const bool kept = KeepPicture();
  if (kept_) SDL_SetRenderTarget(renderer_, kept_);
  painter_->Draw(list, kept);
  if (kept_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    keptHoldsLast_ = true;
    ShowKept();
    return;
  }
  if (surface_)
    SDL_RenderFlush(renderer_);
  else
    SDL_RenderPresent(renderer_);
}

void SdlBackend::ShowKept() {
  // A picture in memory, and the window's own pixels that SDL's software renderer draws into, keep
  // the last frame shown: only the parts drawn again need copying and showing. A GPU's screen
  // buffer keeps nothing.
  SDL_Surface* windowPixels = software_ && window_ ? SDL_GetWindowSurface(window_) : nullptr;
  const bool holds = surface_ != nullptr || (windowPixels != nullptr && windowPixels == shownOn_ &&
                                             windowPixels->pixels == shownPixels_);
  if (!holds || screenLost_ || !outputHoldsLast_ || painter_->drewAll()) {
    SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
    if (surface_)
      SDL_RenderFlush(renderer_);
    else
      SDL_RenderPresent(renderer_);
    outputHoldsLast_ = true;
    screenLost_ = false;
    shownOn_ = windowPixels;
    shownPixels_ = windowPixels ? windowPixels->pixels : nullptr;
    return;
  }
  shownParts_.clear();
  for (const PixelRect& part : painter_->drawnParts()) {
    const SDL_Rect rect{part.left, part.top, part.right - part.left, part.bottom - part.top};
    SDL_RenderCopy(renderer_, kept_, &rect, &rect);
    shownParts_.push_back(rect);
  }
  SDL_RenderFlush(renderer_);
  if (windowPixels && !shownParts_.empty())
    SDL_UpdateWindowSurfaceRects(window_, shownParts_.data(), static_cast<int>(shownParts_.size()));
}

void SdlBackend::WaitForEvent(double seconds) {
  // Written as a negation so that NaN returns here too.
  if (!(seconds > 0)) return;
  // Whole milliseconds, rounded up: waking a little late costs nothing, waking early spins.
  const double ms = std::ceil(std::min(seconds, 3600.0) * 1000);
  // A wait of 0.0042 s becomes 5 ms, and the one-hour cap keeps even an infinite wait within an
  // int. With a null event, whatever ends the wait stays queued for PollEvents.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

bool SdlBackend::HasWorkLeft() const { return painter_->textures().HasWorkLeft() || audio_->HasUndecoded(); }

AudioBackend& SdlBackend::audio() { return *audio_; }

void SdlBackend::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) LogWarning("cannot open " + url + ": " + SDL_GetError());
}

void SdlBackend::PreloadSprites(const std::vector<std::string>& paths, int pixelSize) {
  painter_->textures().Preload(paths, pixelSize);
}

void SdlBackend::PreloadSprites(const std::vector<SpriteSize>& sprites) { painter_->textures().Preload(sprites); }

// Only queues: repeated calls add up until PollEvents hands the whole list over.
void SdlBackend::PrepareSprites(const std::vector<SpriteSize>& sprites) {
  toPrepare_.insert(toPrepare_.end(), sprites.begin(), sprites.end());
}

bool SdlBackend::SaveFrame(const std::string& file) const {
  if (surface_ == nullptr) {
    LogError("cannot write " + file + ": only an offscreen picture can be saved");
    return false;
  }
  // SDL_image does not notice a write that fails, so the picture is encoded in memory and written
  // by the game's own file writer, which does.
  std::string png;
  SDL_RWops* out = SDL_AllocRW();
  if (out == nullptr) {
    LogError("cannot write " + file + ": " + SDL_GetError());
    return false;
  }
  out->type = SDL_RWOPS_UNKNOWN;
  out->hidden.unknown.data1 = &png;
  out->size = [](SDL_RWops* rw) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); };
  out->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
    const auto size = static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    return offset == 0 && whence != RW_SEEK_SET ? size : -1;  // appending only: where the end is
  };
  out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // The string takes all the bytes or throws, so the full count is always the right answer.
  out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  // Frees only the SDL_RWops; the string belongs to SaveFrame and is still needed after the close.
  out->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  // The last argument makes SDL_image close `out`, on failure as well, so it must not be closed
  // again here.
  if (IMG_SavePNG_RW(surface_, out, 1) != 0) {
    LogError("cannot write " + file + ": " + IMG_GetError());
    return false;
  }
  // Reached only with a complete picture, so a failed encoding leaves any earlier file untouched.
  return WriteFileAtomic(file, png);
}

Rgba8 SdlBackend::PixelAt(int x, int y) const {
  if (surface_ == nullptr || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
  // Rows lie `pitch` bytes apart, which may be more than width * 4. With a pitch of 256, pixel (3,
  // 2) starts at byte 2 * 256 + 3 * 4 = 524.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Rgba8 colour;
  SDL_GetRGBA(pixel, surface_->format, &colour.r, &colour.g, &colour.b, &colour.a);
  return colour;
}

std::vector<std::uint32_t> SdlBackend::Picture() const {
  std::vector<std::uint32_t> pixels;
  if (surface_ == nullptr) return pixels;
  pixels.resize(static_cast<std::size_t>(surface_->w) * static_cast<std::size_t>(surface_->h));
  for (int y = 0; y < surface_->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->w), row,
                static_cast<std::size_t>(surface_->w) * sizeof(std::uint32_t));
  }
  return pixels;
}

}  // namespace engine
