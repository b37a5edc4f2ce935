/*
 * Renders strings with SDL_ttf into textures and keeps them in order of last use, so that text
 * drawn again costs only a lookup. Get builds a key from the text and its style; on a miss it
 * takes a font from FontAt, renders a surface, uploads it and drops the oldest pictures. The list
 * owns the textures and the map points into it, so the two must change together.
 */
#include "engine/backend/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/backend/sdl/FontFinder.h"

namespace engine {
namespace {

constexpr int kMaxPixels = 512;

int WrappedAlign(int align) {
  return align < 0 ? TTF_WRAPPED_ALIGN_LEFT : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
}

// The numbers come first and the text last, so commas or bars in the text cannot make two styles
// share a key: "Hi" in the default style gives 16,255,255,255,0,0|Hi.
std::string KeyOf(const std::string& text, const TextStyle& style) {
  std::string key = std::to_string(style.pixels) + ',' + std::to_string(style.r) + ',' + std::to_string(style.g) + ',' +
                    std::to_string(style.b) + ',' + std::to_string(style.wrapWidth) + ',' + std::to_string(style.align) +
                    '|';
  return key + text;
}

// SDL_ttf breaks a word that is wider than the line inside the word; a label rather lets it
// stick out of its box. SDL_ttf counts the space after a word as part of its line.
int LongestWord(TTF_Font* font, const std::string& text) {
  int longest = 0, space = 0;
  TTF_SizeUTF8(font, " ", &space, nullptr);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(" \t\n", start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      int width = 0;
      if (TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &width, nullptr) == 0)
        longest = std::max(longest, width + space);
    }
    start = end + 1;
  }
  return longest;
}

}  // namespace

// A capacity of 0 becomes 1, or the trimming loop in Get would destroy the very texture it is
// about to return.
TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile, std::size_t capacity)
    : renderer_(renderer), fontFile_(std::move(fontFile)), capacity_(std::max<std::size_t>(capacity, 1)) {
  if (TTF_Init() == 0) {
    ttfReady_ = true;
  } else {
    fontBroken_ = true;
    LogError(std::string("cannot start the text renderer: ") + TTF_GetError() + "; text will not be drawn");
  }
}

TextCache::~TextCache() {
  // The renderer must still exist here, and the fonts must be closed before TTF_Quit.
  for (Item& item : recent_) SDL_DestroyTexture(item.picture.texture);
  for (auto& [pixels, font] : fonts_) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::FontAt(int pixels) {
  if (fontBroken_) return nullptr;
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second;
  if (fontFile_.empty()) fontFile_ = UiFontFile();
  if (fontFile_.empty()) {
    fontBroken_ = true;  // UiFontFile has said why
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixels);
  if (font == nullptr) {
    fontBroken_ = true;
    LogError("font " + fontFile_ + ": cannot open it: " + TTF_GetError() + "; text will not be drawn");
    return nullptr;
  }
  fonts_.emplace(pixels, font);
  return font;
}

TextTexture TextCache::Get(const std::string& text, const TextStyle& requested) {
  if (text.empty() || fontBroken_) return {};
  TextStyle style = requested;
  style.pixels = std::clamp(style.pixels, 1, kMaxPixels);
  style.wrapWidth = std::max(style.wrapWidth, 0);
  std::string key = KeyOf(text, style);
  auto found = byKey_.find(key);
  if (found != byKey_.end()) {
    // Splicing moves the item without copying it, so the iterator kept in byKey_ stays valid.
    recent_.splice(recent_.begin(), recent_, found->second);
    return found->second->picture;
  }

  TTF_Font* font = FontAt(style.pixels);
  if (font == nullptr) return {};
  // Styles of one pixel size share a font, so the alignment is set again before each rendering.
  TTF_SetFontWrappedAlign(font, WrappedAlign(style.align));
  SDL_Color colour{style.r, style.g, style.b, 255};
  // With wrapWidth 100 and a longest word of 125, space included, lines wrap at 125 and the word
  // stays whole.
  int wrapWidth = style.wrapWidth > 0 ? std::max(style.wrapWidth, LongestWord(font, text)) : 0;
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, static_cast<Uint32>(wrapWidth));
  if (surface == nullptr) return {};  // text of no width, such as only spaces
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  TextTexture picture{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (texture == nullptr) return {};
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

  recent_.push_front({key, picture});
  byKey_[key] = recent_.begin();
  while (recent_.size() > capacity_) {
    SDL_DestroyTexture(recent_.back().picture.texture);
    // The key lives in the list item, so the map entry is erased before the item goes.
    byKey_.erase(recent_.back().key);
    recent_.pop_back();
  }
  return picture;
}

}  // namespace engine
