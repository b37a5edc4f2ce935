#include "engine/backend/sdl/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Render.h"

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Past this share of the picture changed, all of it is drawn: the parts would cost as much.
constexpr double kWholeShare = 0.5;
// Parts of a picture drawn again at most, each a pass over the list.
constexpr std::size_t kMostParts = 16;
// Draws a scaled copy is kept for without being used.
constexpr std::uint64_t kCopyKeptDraws = 240;

// Clamped before scaling, so a value outside 0 to 1 cannot wrap around in the byte; 0.5 becomes
// 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(Clamp01(value) * 255.0f)); }
SDL_Color ToSdl(Color colour) { return {Channel(colour.r), Channel(colour.g), Channel(colour.b), Channel(colour.a)}; }

// Turns a point given relative to the picture's centre (y down) by `rotation` degrees
// counter-clockwise as seen on screen.
SDL_FPoint Place(Vec2 centre, float x, float y, float rotation) {
  // With y down, a turn of 90 degrees takes (1, 0) to (0, -1): from right of the centre to above
  // it.
  float c = std::cos(rotation * kDegrees), s = std::sin(rotation * kDegrees);
  return {centre.x + x * c + y * s, centre.y - x * s + y * c};
}

// Where the ray `degrees` clockwise from straight up leaves the square [-0.5, 0.5]².
Vec2 OnSquareEdge(float degrees) {
  float dx = std::sin(degrees * kDegrees), dy = -std::cos(degrees * kDegrees);
  // Stretches the direction until its larger part is 0.5. At 45 degrees both parts are about
  // 0.707, so the point is the corner (0.5, -0.5). The larger part never drops below about 0.707,
  // so the division is sound.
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

// What a command's clip keeps, in whole pixels.
PixelRect ClipPixels(const Rect& clip) {
  return {static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
          static_cast<int>(std::ceil(clip.x + clip.w)), static_cast<int>(std::ceil(clip.y + clip.h))};
}

SDL_Rect ToSdl(const PixelRect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// Every pixel a picture drawn into `target` and turned about `pivot` may touch, with pixels to
// spare for filtering and for the software renderer's rounding.
PixelRect Around(const SDL_FRect& target, Vec2 pivot, float rotation) {
  float left = target.x, top = target.y, right = target.x + target.w, bottom = target.y + target.h;
  if (rotation != 0) {
    const float xs[2] = {left - pivot.x, right - pivot.x}, ys[2] = {top - pivot.y, bottom - pivot.y};
    left = top = std::numeric_limits<float>::infinity();
    right = bottom = -left;
    for (float x : xs)
      for (float y : ys) {
        const SDL_FPoint corner = Place(pivot, x, y, rotation);
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
      }
  }
  const int spare = rotation != 0 ? 2 : 1;
  return {static_cast<int>(std::floor(left)) - spare, static_cast<int>(std::floor(top)) - spare,
          static_cast<int>(std::ceil(right)) + spare, static_cast<int>(std::ceil(bottom)) + spare};
}

TextStyle StyleOf(const DrawCommand& command, SDL_Color colour) {
  TextStyle style;
  style.pixels = static_cast<int>(std::lround(command.fontPixels));
  style.r = colour.r;
  style.g = colour.g;
  style.b = colour.b;
  style.wrapWidth = static_cast<int>(std::lround(std::fabs(command.size.x)));
  style.align = command.align;
  return style;
}

SDL_FRect TextTarget(const DrawCommand& command, const TextTexture& picture) {
  const float boxWidth = std::fabs(command.size.x);
  const float boxLeft = command.center.x - boxWidth / 2;
  const float x = command.align < 0   ? boxLeft
                  : command.align > 0 ? boxLeft + boxWidth - static_cast<float>(picture.width)
                                      : command.center.x - static_cast<float>(picture.width) / 2;
  const float y = command.center.y - static_cast<float>(picture.height) / 2;
  // Whole pixels keep the glyphs as sharp as they were rendered.
  return {std::round(x), std::round(y), static_cast<float>(picture.width), static_cast<float>(picture.height)};
}

bool DrawsText(const DrawCommand& command) {
  return !command.text.empty() && command.color.a > 0 && command.fontPixels > 0;
}

}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
}

Painter::Painter(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), textures_(renderer), texts_(renderer, std::move(fontFile)) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Painter::~Painter() { DropScaledCopies(); }

void Painter::RasteriseMissing(const DrawList& list) {
  missing_.clear();
  for (const DrawCommand& command : list.commands)
    if (command.kind == DrawCommand::Kind::SPRITE && textures_.NeedsRasterising(command.sprite, command.size.x, command.size.y))
      missing_.push_back({command.sprite, command.size.x, command.size.y});
  // Several new pictures at once (a screen's first frame) are rasterised side by side. All of them
  // now, drawn or not: a picture that grew halfway through drawing the parts of a frame would
  // leave the rest of the frame drawn from its old self.
  if (missing_.size() > 1)
    textures_.Preload(missing_);
  else if (missing_.size() == 1)
    (void)textures_.Get(missing_.front().path, missing_.front().width, missing_.front().height);
}

PixelRect Painter::BoundsOf(const DrawCommand& command) {
  PixelRect box;
  const float width = std::fabs(command.size.x), height = std::fabs(command.size.y);
  switch (command.kind) {
    case DrawCommand::Kind::SPRITE:
    case DrawCommand::Kind::RECT:
      if (!(width > 0) || !(height > 0) || command.color.a <= 0) return {};
      box = Around({command.center.x - width / 2, command.center.y - height / 2, width, height}, command.center,
                   command.rotation);
      break;
    case DrawCommand::Kind::TEXT: {
      if (!DrawsText(command)) return {};
      const TextTexture picture = texts_.Get(command.text, StyleOf(command, ToSdl(command.color)));
      if (picture.texture == nullptr) return {};
      box = Around(TextTarget(command, picture), command.center, command.rotation);
      break;
    }
  }
  if (command.clip) box = box.Intersect(ClipPixels(*command.clip));
  box = box.Intersect(picture_);
  return box.Empty() ? PixelRect{} : box;
}

void Painter::MeasureBounds(const DrawList& list) {
  bounds_.resize(list.commands.size());
  for (std::size_t i = 0; i < list.commands.size(); ++i) bounds_[i] = BoundsOf(list.commands[i]);
}

bool Painter::FindDamage(const DrawList& list) {
  damage_.clear();
  const DrawChanges& changes = list.changes;
  if (!changes.known || changes.shownCount != shownBounds_.size()) return false;
  for (std::uint32_t i : changes.gone) {
    if (i >= shownBounds_.size()) return false;
    if (!shownBounds_[i].Empty()) damage_.push_back(shownBounds_[i]);
  }
  for (std::uint32_t i : changes.come) {
    if (i >= bounds_.size()) return false;
    if (!bounds_[i].Empty()) damage_.push_back(bounds_[i]);
  }
  // Too many to weigh one against another: their common bounds.
  if (damage_.size() > 4 * kMostParts) {
    PixelRect all;
    for (const PixelRect& r : damage_) all = all.Union(r);
    damage_.assign(1, all);
  }
  // Overlapping parts, and parts that waste little drawn as one, become one.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t a = 0; a < damage_.size() && !merged; ++a)
      for (std::size_t b = a + 1; b < damage_.size() && !merged; ++b) {
        const PixelRect both = damage_[a].Union(damage_[b]);
        if (damage_[a].Overlaps(damage_[b]) || both.Area() * 4 <= (damage_[a].Area() + damage_[b].Area()) * 5) {
          damage_[a] = both;
          damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(b));
          merged = true;
        }
      }
  }
  // Many small parts cost more in passes over the list than they save in pixels.
  while (damage_.size() > kMostParts) {
    std::size_t bestA = 0, bestB = 1;
    long long bestGrowth = std::numeric_limits<long long>::max();
    for (std::size_t a = 0; a < damage_.size(); ++a)
      for (std::size_t b = a + 1; b < damage_.size(); ++b) {
        const long long growth = damage_[a].Union(damage_[b]).Area() - damage_[a].Area() - damage_[b].Area();
        if (growth < bestGrowth) {
          bestGrowth = growth;
          bestA = a;
          bestB = b;
        }
      }
    damage_[bestA] = damage_[bestA].Union(damage_[bestB]);
    damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
  long long area = 0;
  for (const PixelRect& r : damage_) area += r.Area();
  if (static_cast<double>(area) > kWholeShare * static_cast<double>(picture_.Area())) return false;
  if (software_) {
    // The software renderer may draw a radial fill as scaled copies, which a cut would shift.
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
      const DrawCommand& command = list.commands[i];
      if (command.fill != FillMethod::RADIAL_360 || command.fillAmount <= 0 || command.fillAmount >= 1) continue;
      for (const PixelRect& part : damage_)
        if (bounds_[i].Overlaps(part) && !part.Contains(bounds_[i])) return false;
    }
  }
  return true;
}

void Painter::SetClip(const std::optional<PixelRect>& clip) {
  if (clip == clip_) return;
  clip_ = clip;
  if (clip) {
    const SDL_Rect rect = ToSdl(*clip);
    SDL_RenderSetClipRect(renderer_, &rect);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

void Painter::Draw(const DrawList& list, bool kept) {
  ++draws_;
  int width = 0, height = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
    SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
  else
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  const PixelRect lastPicture = picture_;
  picture_ = {0, 0, width, height};
  RasteriseMissing(list);
  // A picture replaced since the last drawing may look different wherever it was drawn.
  const std::uint64_t replacements = textures_.replacements();
  kept = kept && anyDrawn_ && picture_ == lastPicture && replacements == shownReplacements_;
  MeasureBounds(list);
  // Whatever was set before belongs to someone else.
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_.reset();
  drewAll_ = !(kept && FindDamage(list));
  if (!drewAll_) {
    DrawParts(list);
    // A picture that had to grow while drawing changes what the parts left alone look like.
    if (textures_.replacements() != replacements) drewAll_ = true;
  }
  if (drewAll_) {
    damage_.clear();
    DrawAll(list);
  }
  SetClip(std::nullopt);
  shownReplacements_ = replacements;
  std::swap(bounds_, shownBounds_);
  anyDrawn_ = true;
  copies_.erase(std::remove_if(copies_.begin(), copies_.end(),
                               [this](const ScaledCopy& c) {
                                 if (c.used + kCopyKeptDraws >= draws_) return false;
                                 SDL_DestroyTexture(c.copy);
                                 return true;
                               }),
                copies_.end());
}

void Painter::DrawAll(const DrawList& list) {
  SetClip(std::nullopt);
  SDL_Color clear = ToSdl(list.clearColor);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  for (const DrawCommand& command : list.commands) DrawCommandClipped(command, std::nullopt);
}

void Painter::DrawParts(const DrawList& list) {
  const SDL_Color clear = ToSdl(list.clearColor);
  for (const PixelRect& part : damage_) {
    SetClip(part);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    const SDL_Rect rect = ToSdl(part);
    SDL_RenderFillRect(renderer_, &rect);
    for (std::size_t i = 0; i < list.commands.size(); ++i)
      if (bounds_[i].Overlaps(part)) DrawCommandClipped(list.commands[i], part);
  }
}

void Painter::DrawCommandClipped(const DrawCommand& command, const std::optional<PixelRect>& area) {
  std::optional<PixelRect> clip = area;
  if (command.clip) clip = area ? area->Intersect(ClipPixels(*command.clip)) : ClipPixels(*command.clip);
  if (clip && clip->Empty()) return;
  SetClip(clip);
  switch (command.kind) {
    case DrawCommand::Kind::SPRITE: DrawSprite(command, clip); break;
    case DrawCommand::Kind::RECT: DrawRect(command); break;
    case DrawCommand::Kind::TEXT: DrawText(command); break;
  }
}

SDL_Texture* Painter::ScaledCopyOf(SDL_Texture* from, const PixelRect& source, int width, int height) {
  if (textures_.replacements() != copiesReplacements_) {
    // A texture now may stand where a dropped one stood: its copies cannot be told apart.
    DropScaledCopies();
    copiesReplacements_ = textures_.replacements();
  }
  for (ScaledCopy& kept : copies_)
    if (kept.from == from && kept.source == source && kept.width == width && kept.height == height) {
      kept.used = draws_;
      return kept.copy;
    }
  Uint32 format = 0;
  if (SDL_QueryTexture(from, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (copy == nullptr) return nullptr;
  SDL_Texture* into = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, copy);
  // Scaled on its own, as the renderer scales a picture it draws uncut, before any tint or blending.
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(from, 255, 255, 255);
  SDL_SetTextureAlphaMod(from, 255);
  const SDL_Rect whole = ToSdl(source);
  SDL_RenderCopy(renderer_, from, &whole, nullptr);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, into);
  // Changing the target forgot the clip.
  const std::optional<PixelRect> clip = clip_;
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SetClip(clip);
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  copies_.push_back({from, source, width, height, copy, draws_});
  return copy;
}

void Painter::DropScaledCopies() {
  for (const ScaledCopy& kept : copies_) SDL_DestroyTexture(kept.copy);
  copies_.clear();
}

void Painter::DrawSprite(const DrawCommand& command, const std::optional<PixelRect>& clip) {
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
  const double angle = -command.rotation;
  if (software_ && clip && flip == 0 && static_cast<int>(angle / 360) == angle / 360) {
    // The software renderer copies this without turning it, cut to whole pixels, and scales it
    // sampling from what the clip leaves: cut by a clip it would come out slightly different from
    // the same picture drawn whole. Scaled first, on its own, it is only cut.
    const int shownWidth = static_cast<int>(target.w), shownHeight = static_cast<int>(target.h);
    const PixelRect shown{static_cast<int>(target.x), static_cast<int>(target.y),
                          static_cast<int>(target.x) + shownWidth, static_cast<int>(target.y) + shownHeight};
    if ((shownWidth != source.w || shownHeight != source.h) && !shown.Empty() && !clip->Contains(shown)) {
      const PixelRect part{source.x, source.y, source.x + source.w, source.y + source.h};
      if (SDL_Texture* scaled = ScaledCopyOf(picture.texture, part, shownWidth, shownHeight)) {
        SDL_SetTextureColorMod(scaled, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(scaled, colour.a);
        const SDL_FRect exact{target.x, target.y, static_cast<float>(shownWidth), static_cast<float>(shownHeight)};
        SDL_RenderCopyF(renderer_, scaled, nullptr, &exact);
        return;
      }
    }
  }
  // Turn about the whole picture's centre, not the kept part's.
  SDL_FPoint pivot{command.center.x - target.x, command.center.y - target.y};
  SDL_RenderCopyExF(renderer_, picture.texture, &source, &target, angle, &pivot, static_cast<SDL_RendererFlip>(flip));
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
  if (!DrawsText(command)) return;
  const SDL_Color colour = ToSdl(command.color);
  const TextTexture picture = texts_.Get(command.text, StyleOf(command, colour));
  if (picture.texture == nullptr) return;
  const SDL_FRect target = TextTarget(command, picture);
  SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(picture.texture, colour.a);
  SDL_FPoint pivot{command.center.x - target.x, command.center.y - target.y};
  SDL_RenderCopyExF(renderer_, picture.texture, nullptr, &target, -command.rotation, &pivot, SDL_FLIP_NONE);
}

}  // namespace engine
