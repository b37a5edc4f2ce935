/*
 * Runs WriteSvgAsPng on real files in a temporary folder. The first test writes a small SVG,
 * converts it, loads the PNG back through SDL_image and reads single pixels to check size, colour
 * and transparency. The second feeds it inputs that must fail and checks that the fault text names
 * the reason.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/sdl/SvgExport.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Green, twice as wide as it is tall.
constexpr const char* kWide =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
    R"(<rect width="200" height="100" fill="#00ff00"/></svg>)";

// Works only for surfaces with four bytes per pixel. The pitch counts bytes, so the row is stepped
// in Uint8 before x indexes whole 32-bit pixels. x and y are not checked against the surface.
SDL_Color PixelOf(SDL_Surface* picture, int x, int y) {
  const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
  SDL_Color colour{};
  SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], picture->format, &colour.r, &colour.g, &colour.b, &colour.a);
  return colour;
}

TEST(SvgExport, FitsThePictureOnATransparentPageOfTheSizeAsked) {
  const fs::path folder = testing_support::MakeTempFolder("crumbleway-svg");
  std::ofstream(folder / "wide.svg") << kWide;
  std::string fault;
  ASSERT_TRUE(WriteSvgAsPng((folder / "wide.svg").string(), 64, 64, (folder / "wide.png").string(), fault)) << fault;

  SDL_Surface* loaded = IMG_Load((folder / "wide.png").string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // PixelOf needs 32-bit pixels, whatever layout the PNG was loaded in. The conversion makes a new
  // surface, so the loaded one can go at once.
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(picture->w, 64);
  EXPECT_EQ(picture->h, 64);
  // 64 × 32 in the middle; the bands above and below stay clear.
  const SDL_Color centre = PixelOf(picture, 32, 32), above = PixelOf(picture, 32, 8), below = PixelOf(picture, 32, 56);
  // The scale is the smaller of 64/200 and 64/100, so 0.32, which puts the picture on rows 16 to
  // 47. Rows 8 and 56 lie in the middle of the two clear bands.
  EXPECT_EQ(centre.a, 255);
  EXPECT_GT(centre.g, 250);
  EXPECT_LT(centre.r, 5);
  EXPECT_EQ(above.a, 0);
  EXPECT_EQ(below.a, 0);
  SDL_FreeSurface(picture);
  fs::remove_all(folder);
}

TEST(SvgExport, SaysWhyAFileCannotBeWritten) {
  const fs::path folder = testing_support::MakeTempFolder("crumbleway-svg");
  std::ofstream(folder / "garbage.svg") << "not a picture";
  std::ofstream(folder / "wide.svg") << kWide;
  struct Case {
    fs::path svg, png;
    const char* reason;
  };
  const Case cases[] = {
      {folder / "missing.svg", folder / "out.png", "missing.svg"},
      {folder / "garbage.svg", folder / "out.png", "not an SVG"},
      {folder / "wide.svg", folder / "no-such-folder" / "out.png", "out.png"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so that a message left by an earlier one cannot satisfy the check.
    std::string fault;
    EXPECT_FALSE(WriteSvgAsPng(c.svg.string(), 32, 32, c.png.string(), fault)) << c.reason;
    EXPECT_NE(fault.find(c.reason), std::string::npos) << fault;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
