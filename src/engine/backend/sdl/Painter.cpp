#include "engine/backend/sdl/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Render.h"

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(Clamp01(value) * 255.0f)); }
SDL_Color ToSdl(Color colour) { return {Channel(colour.r), Channel(colour.g), Channel(colour.b), Channel(colour.a)}; }

// Turns a point given relative to the picture's centre (y down) by `rotation` degrees
// counter-clockwise as seen on screen.
SDL_FPoint Place(Vec2 centre, float x, float y, float rotation) {
  float c = std::cos(rotation * kDegrees), s = std::sin(rotation * kDegrees);
  return {centre.x + x * c + y * s, centre.y - x * s + y * c};
}

// Where the ray `degrees` clockwise from straight up leaves the square [-0.5, 0.5]².
Vec2 OnSquareEdge(float degrees) {
  float dx = std::sin(degrees * kDegrees), dy = -std::cos(degrees * kDegrees);
  float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {dx * reach, dy * reach};
}

// The first pixel whose centre is at or right of `edge`.
int FirstPixelFrom(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

SDL_Rect PixelsInside(Vec2 centre, float width, float height) {
  const int left = FirstPixelFrom(centre.x - width / 2), right = FirstPixelFrom(centre.x + width / 2);
  const int top = FirstPixelFrom(centre.y - height / 2), bottom = FirstPixelFrom(centre.y + height / 2);
  return {left, top, right - left, bottom - top};
}

class ClipScope {
 public:
  ClipScope(SDL_Renderer* renderer, const std::optional<Rect>& clip) : renderer_(renderer) {
    if (!clip) return;
    int left = static_cast<int>(std::floor(clip->x)), top = static_cast<int>(std::floor(clip->y));
    int right = static_cast<int>(std::ceil(clip->x + clip->w)), bottom = static_cast<int>(std::ceil(clip->y + clip->h));
    empty_ = right <= left || bottom <= top;
    if (empty_) return;
    SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(renderer_, &rect);
    active_ = true;
  }
  ~ClipScope() {
    if (active_) SDL_RenderSetClipRect(renderer_, nullptr);
  }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;
  [[nodiscard]] bool empty() const { return empty_; }

 private:
  SDL_Renderer* renderer_;
  bool active_ = false;
  bool empty_ = false;
};

}  // namespace

Painter::Painter(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), textures_(renderer), texts_(renderer, std::move(fontFile)) {}

void Painter::RasteriseMissing(const DrawList& list) {
  missing_.clear();
  for (const DrawCommand& command : list.commands)
    if (command.kind == DrawCommand::Kind::SPRITE && textures_.NeedsRasterising(command.sprite, command.size.x, command.size.y))
      missing_.push_back({command.sprite, command.size.x, command.size.y});
  // Several new pictures at once (a screen's first frame) are rasterised side by side.
  if (missing_.size() > 1) textures_.Preload(missing_);
}

void Painter::Draw(const DrawList& list) {
  RasteriseMissing(list);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color clear = ToSdl(list.clearColor);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  for (const DrawCommand& command : list.commands) {
    ClipScope clip(renderer_, command.clip);
    if (clip.empty()) continue;
    switch (command.kind) {
      case DrawCommand::Kind::SPRITE: DrawSprite(command); break;
      case DrawCommand::Kind::RECT: DrawRect(command); break;
      case DrawCommand::Kind::TEXT: DrawText(command); break;
    }
  }
}

void Painter::DrawSprite(const DrawCommand& command) {
  float width = std::fabs(command.size.x), height = std::fabs(command.size.y);
  if (!(width > 0) || !(height > 0) || command.color.a <= 0) return;
  float amount = command.fill == FillMethod::NONE ? 1 : Clamp01(command.fillAmount);
  if (amount <= 0) return;
  SpriteTexture picture = textures_.Get(command.sprite, width, height);
  if (picture.texture == nullptr) return;

  bool flipX = command.flipX != (command.size.x < 0);
  bool flipY = command.size.y < 0;
  SDL_Color colour = ToSdl(command.color);
  float left = command.center.x - width / 2, top = command.center.y - height / 2;

  if (command.fill == FillMethod::RADIAL_360 && amount < 1) {
    // A fan from the centre through the square's corners, in the picture's own unit square.
    SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture.texture, 255);
    std::vector<float> angles{0};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
      if (corner < 360 * amount) angles.push_back(corner);
    angles.push_back(360 * amount);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(angles.size() + 1);
    vertices.push_back({Place(command.center, 0, 0, command.rotation), colour, {0.5f, 0.5f}});
    for (float angle : angles) {
      Vec2 edge = OnSquareEdge(angle);
      SDL_FPoint texel{flipX ? 0.5f - edge.x : 0.5f + edge.x, flipY ? 0.5f - edge.y : 0.5f + edge.y};
      vertices.push_back({Place(command.center, edge.x * width, edge.y * height, command.rotation), colour, texel});
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, picture.texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    return;
  }

  SDL_SetTextureColorMod(picture.texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(picture.texture, colour.a);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_Rect source{0, 0, picture.width, picture.height};
  SDL_FRect target{left, top, width, height};
  if (command.fill == FillMethod::HORIZONTAL && amount < 1) {
    source.w = std::max(1, static_cast<int>(std::lround(picture.width * amount)));
    if (flipX) source.x = picture.width - source.w;
    target.w = width * static_cast<float>(source.w) / static_cast<float>(picture.width);
  } else if (command.fill == FillMethod::VERTICAL && amount < 1) {
    source.h = std::max(1, static_cast<int>(std::lround(picture.height * amount)));
    if (!flipY) source.y = picture.height - source.h;
    target.h = height * static_cast<float>(source.h) / static_cast<float>(picture.height);
    target.y = top + height - target.h;
  }
  // Turn about the whole picture's centre, not the kept part's.
  SDL_FPoint pivot{command.center.x - target.x, command.center.y - target.y};
  SDL_RenderCopyExF(renderer_, picture.texture, &source, &target, -command.rotation, &pivot,
                    static_cast<SDL_RendererFlip>(flip));
}

void Painter::DrawRect(const DrawCommand& command) {
  float width = std::fabs(command.size.x), height = std::fabs(command.size.y);
  if (!(width > 0) || !(height > 0) || command.color.a <= 0) return;
  SDL_Color colour = ToSdl(command.color);
  if (command.rotation == 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    // The pixels whose centres lie inside, as a GPU fills them. SDL's software renderer would cut
    // the corner and the size down separately, so rects that meet at an edge a hair short of a
    // whole pixel left a line between them.
    const SDL_Rect rect = PixelsInside(command.center, width, height);
    if (rect.w > 0 && rect.h > 0) SDL_RenderFillRect(renderer_, &rect);
    return;
  }
  SDL_Vertex corners[4];
  const float xs[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, ys[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
  for (int i = 0; i < 4; ++i)
    corners[i] = {Place(command.center, xs[i] * width, ys[i] * height, command.rotation), colour, {0, 0}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, corners, 4, indices, 6);
}

void Painter::DrawText(const DrawCommand& command) {
  if (command.text.empty() || command.color.a <= 0 || !(command.fontPixels > 0)) return;
  SDL_Color colour = ToSdl(command.color);
  TextStyle style;
  style.pixels = static_cast<int>(std::lround(command.fontPixels));
  style.r = colour.r;
  style.g = colour.g;
  style.b = colour.b;
  style.wrapWidth = static_cast<int>(std::lround(std::fabs(command.size.x)));
  style.align = command.align;
  TextTexture picture = texts_.Get(command.text, style);
  if (picture.texture == nullptr) return;

  float boxWidth = std::fabs(command.size.x);
  float boxLeft = command.center.x - boxWidth / 2;
  float x = command.align < 0   ? boxLeft
            : command.align > 0 ? boxLeft + boxWidth - static_cast<float>(picture.width)
                                : command.center.x - static_cast<float>(picture.width) / 2;
  float y = command.center.y - static_cast<float>(picture.height) / 2;
  // Whole pixels keep the glyphs as sharp as they were rendered.
  SDL_FRect target{std::round(x), std::round(y), static_cast<float>(picture.width), static_cast<float>(picture.height)};
  SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(picture.texture, colour.a);
  SDL_FPoint pivot{command.center.x - target.x, command.center.y - target.y};
  SDL_RenderCopyExF(renderer_, picture.texture, nullptr, &target, -command.rotation, &pivot, SDL_FLIP_NONE);
}

}  // namespace engine
