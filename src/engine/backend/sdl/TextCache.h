#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

struct TextStyle {
  int pixels = 16;
  std::uint8_t r = 255, g = 255, b = 255;
  int wrapWidth = 0;  // 0: break lines only at '\n'
  int align = 0;      // -1 left, 0 centre, 1 right, for the lines of wrapped text
};

// Rendered text as textures, kept for reuse up to `capacity`; the least recently used goes first.
// A font that cannot be opened is reported once, and text draws nothing from then on.
class TextCache {
 public:
  static constexpr std::size_t kCapacity = 256;

  // An empty `fontFile` means the UI font.
  TextCache(SDL_Renderer* renderer, std::string fontFile = {}, std::size_t capacity = kCapacity);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  TextTexture Get(const std::string& text, const TextStyle& style);
  [[nodiscard]] std::size_t size() const { return recent_.size(); }

 private:
  struct Item {
    std::string key;
    TextTexture picture;
  };
  TTF_Font* FontAt(int pixels);

  SDL_Renderer* renderer_;
  std::string fontFile_;
  std::size_t capacity_;
  bool ttfReady_ = false;
  bool fontBroken_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::list<Item> recent_;  // most recent first
  std::unordered_map<std::string, std::list<Item>::iterator> byKey_;
};

}  // namespace engine
