#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// The colour the play screen's camera clears to: what shows wherever no art is drawn.
constexpr Uint32 kClearColour = 0xf6e2cf;

struct Picture {
  int width = 0, height = 0;
  SDL_Surface* surface = nullptr;

  explicit Picture(const std::string& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
      surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
      width = surface->w;
      height = surface->h;
    }
  }
  ~Picture() { SDL_FreeSurface(surface); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  [[nodiscard]] Uint32 At(int x, int y) const {
    return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffff;
  }
};

// The play screen is shot in both phone orientations: the wallpaper art must reach every edge,
// whatever the window's shape, so no corner shows the bare clear colour and the wallpaper's
// stripes show along the top instead of one flat colour.
TEST(PlayScreenLook, TheBakeryWallpaperFillsTheScreenInBothOrientations) {
  const fs::path folder = testing_support::MakeTempFolder("crumbleway-look");
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{540, 960}, Case{960, 540}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const fs::path file = folder / ("play-" + std::to_string(c.width) + ".png");
    const std::string command = std::string(CRUMBLEWAY_BINARY) + " --level 999 --seed 1 --after 0.5 --width " +
                                std::to_string(c.width) + " --height " + std::to_string(c.height) + " --data-dir '" +
                                (folder / "data").string() + "' --screenshot '" + file.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Picture picture(file.string());
    ASSERT_NE(picture.surface, nullptr) << IMG_GetError();
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    for (const auto& [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}})
      EXPECT_NE(picture.At(x, y), kClearColour) << "corner " << x << ", " << y;
    std::set<Uint32> top;
    for (int x = 0; x < c.width; ++x) top.insert(picture.At(x, 2));
    EXPECT_GE(top.size(), 2u) << "the top edge is one flat colour";
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
