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

// The colour the map's camera clears to: what shows wherever no art is drawn.
constexpr Uint32 kClearColour = 0xf6d7a7;

Uint32 At(const SDL_Surface* surface, int x, int y) {
  return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffff;
}

// The map is shot in both phone orientations: the strip of the path is only as wide as a
// portrait screen, so in landscape the backdrop must fill the sides, to every corner.
TEST(MapScreenLook, ArtReachesEveryEdgeInBothOrientations) {
  const fs::path folder = testing_support::MakeTempFolder("crumbleway-map-look");
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{540, 960}, Case{960, 540}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const fs::path file = folder / ("map-" + std::to_string(c.width) + ".png");
    const std::string command = std::string(CRUMBLEWAY_BINARY) + " --map --seed 1 --after 0.5 --width " +
                                std::to_string(c.width) + " --height " + std::to_string(c.height) + " --data-dir '" +
                                (folder / "data").string() + "' --screenshot '" + file.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(picture->w, c.width);
    ASSERT_EQ(picture->h, c.height);
    for (const auto& [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1},
                               {0, c.height / 2}, {c.width - 1, c.height / 2}})
      EXPECT_NE(At(picture, x, y), kClearColour) << "edge point " << x << ", " << y;
    // The path and its buttons show, not one flat ground.
    std::set<Uint32> middle;
    for (int y = 0; y < c.height; ++y) middle.insert(At(picture, c.width / 2, y));
    EXPECT_GE(middle.size(), 20u);
    SDL_FreeSurface(picture);
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
