#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace engine {

class Painter;
class SdlAudio;

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The real platform: a window (or a picture in memory), SDL input and SDL_mixer sound.
// Everything the game is told is in drawable pixels, which on a high-density display are more
// than the window's size in screen points.
class SdlBackend : public Backend {
 public:
  // A resizable window on the display; null, with the reason logged, when none can be opened.
  [[nodiscard]] static std::unique_ptr<SdlBackend> OpenWindow(const std::string& title, int width, int height);
  // Draws into a picture in memory with SDL's software renderer; needs no display and makes no sound.
  [[nodiscard]] static std::unique_ptr<SdlBackend> OpenOffscreen(int width, int height);
  // The offscreen picture takes a new size, as a window does when the phone turns: the game sees
  // the new size from the next frame on. False, with the reason logged, when it cannot.
  bool ResizeOffscreen(int width, int height);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void PollEvents(std::vector<InputEvent>& out) override;
  [[nodiscard]] Vec2 ScreenSize() const override { return screenSize_; }
  [[nodiscard]] bool WantsDrawing() const override { return !inBackground_; }
  void Present(const DrawList& list) override;
  [[nodiscard]] bool NeedsRepaint() const override { return needsRepaint_; }
  AudioBackend& audio() override;
  void OpenURL(const std::string& url) override;
  void PreloadSprites(const std::vector<std::string>& paths, int pixelSize) override;
  void PreloadSprites(const std::vector<SpriteSize>& sprites) override;
  void PrepareSprites(const std::vector<SpriteSize>& sprites) override;

  // Writes the last frame drawn offscreen as a PNG; logs why and returns false when it cannot.
  bool SaveFrame(const std::string& file) const;
  // A pixel of the last frame drawn offscreen; transparent black outside it or on a window.
  [[nodiscard]] Rgba8 PixelAt(int x, int y) const;
  // The last frame drawn offscreen, row by row, a 32-bit pixel each; empty on a window.
  [[nodiscard]] std::vector<std::uint32_t> Picture() const;

  // Sleeps until an event arrives or `seconds` have passed, whichever is first.
  void WaitForEvent(double seconds);
  // Pictures or sounds are still being prepared a slice per frame, so frames must go on although
  // nothing moves.
  [[nodiscard]] bool HasWorkLeft() const;
  // Frames drawn so far.
  [[nodiscard]] std::uint64_t presents() const { return presents_; }
  // Whether a frame with something in it has been drawn, not just the clear colour.
  [[nodiscard]] bool shownPicture() const { return shownPicture_; }

  [[nodiscard]] bool vsync() const { return vsync_; }
  // Frames are drawn into a picture kept from one to the next, where only what changed is drawn
  // again; without render targets each frame is drawn whole.
  [[nodiscard]] bool keepsPicture() const { return kept_ != nullptr; }
  [[nodiscard]] bool offscreen() const { return surface_ != nullptr; }
  [[nodiscard]] Painter& painter() { return *painter_; }

 private:
  SdlBackend() = default;
  [[nodiscard]] bool StartVideo(bool offscreen);
  void Finish();
  void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
  void MeasureScreen();
  [[nodiscard]] Vec2 FromWindowPoints(float x, float y) const;
  // Makes the kept picture the size of the output; false when what it holds cannot be built on.
  [[nodiscard]] bool KeepPicture();
  void ShowKept();

  bool videoStarted_ = false;
  bool imageStarted_ = false;
  bool forcedDummyVideo_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* kept_ = nullptr;
  bool keptHoldsLast_ = false;  // the kept picture holds the last frame drawn
  bool cannotKeep_ = false;     // making one failed: not tried again
  bool software_ = false;       // SDL's software renderer
  bool outputHoldsLast_ = false;  // the output shows the kept picture as it was last drawn
  bool screenLost_ = true;        // the window's picture was lost (shown, exposed, resized)
  SDL_Surface* shownOn_ = nullptr;  // the window's pixels the last whole picture was copied to
  void* shownPixels_ = nullptr;
  std::vector<SDL_Rect> shownParts_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<SdlAudio> audio_;
  bool vsync_ = false;
  Vec2 screenSize_;
  Vec2 windowPoints_;

  enum class PointerOwner { NONE, MOUSE, FINGER };
  PointerOwner pointerOwner_ = PointerOwner::NONE;
  std::int64_t finger_ = 0;
  bool inBackground_ = false;
  bool needsRepaint_ = true;
  std::vector<SpriteSize> toPrepare_;  // handed to the workers once a picture has been shown
  bool shownPicture_ = false;         // a frame with something in it, not just the clear colour
  std::uint64_t presents_ = 0;
};

}  // namespace engine
