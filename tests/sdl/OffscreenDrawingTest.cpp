/*
 * Draws small pictures, rectangles and text into an offscreen window and reads pixels back to
 * check where they land, how sharp they are and what gets logged. The fixture writes its own SVG
 * files into a temporary folder, opens a backend and an engine over it, and collects log lines, so
 * a test can tell a silent failure from a reported one. Most tests build draw commands, present
 * them over a blue ground and probe the result; others ask the texture cache which size it holds.
 * Calling Open again in the middle of a test starts from an empty cache. The last two tests drive
 * the text cache directly on a renderer of their own.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/backend/sdl/Painter.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/TextCache.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Covers its whole viewBox in one opaque colour, so every pixel a sprite covers is red and every
// pixel it leaves alone keeps the clear colour.
constexpr const char* kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
    R"(<rect width="64" height="64" fill="#ff0000"/></svg>)";
// Small on paper, with a line one 256th of its width: drawn at 256 px the line must be one sharp pixel.
constexpr const char* kThinLine =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 256 256">)"
    R"(<rect width="256" height="256" fill="#ffffff"/><rect x="128" width="1" height="256" fill="#000000"/></svg>)";
// Twice as wide as it is high, so a size test can tell whether width or height decided the raster.
constexpr const char* kWide =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
    R"(<rect width="200" height="100" fill="#00ff00"/></svg>)";

// The ground behind every test picture. It has no red, so a high red value alone marks a pixel as
// sprite or white text.
const Color kBlue{0, 0, 1, 1};

// Compares the three colour channels, each within the tolerance inclusive. Alpha is ignored, so
// the 255 written in the wanted colours is never checked.
bool Near(Rgba8 got, Rgba8 want, int tolerance) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
}

std::string Describe(Rgba8 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Leaves tint, rotation, fill and clip at the command's defaults; a test that needs one of them
// sets it on the returned command.
DrawCommand Sprite(std::string path, Vec2 centre, Vec2 size) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::SPRITE;
  command.sprite = std::move(path);
  command.center = centre;
  command.size = size;
  return command;
}

// A negative align means left, zero centre and positive right. The colour stays at its default,
// which the tests rely on being bright in red so that text stands out from the blue ground.
DrawCommand Text(std::string text, Vec2 centre, Vec2 box, float pixels, int align = 0) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::TEXT;
  command.text = std::move(text);
  command.center = centre;
  command.size = box;
  command.fontPixels = pixels;
  command.align = align;
  return command;
}

// An offscreen backend and an engine whose assets are a few pictures written by the test.
class OffscreenDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_ = testing_support::MakeTempFolder("crumbleway-sdl-assets");
    Write("red.svg", kRedSquare);
    Write("line.svg", kThinLine);
    Write("wide.svg", kWide);
    Write("garbage.svg", "this is not a picture");
    Write("garbage.png", "not a png either");
    // The sink holds a pointer to this fixture, so TearDown has to remove it before the fixture is
    // destroyed. It goes in before Open, so messages from the start of the backend and engine are
    // collected too.
    SetLogSinkForTesting([this](LogLevel, std::string_view text) { logged_.emplace_back(text); });
    Open(200, 200);
  }
  void TearDown() override {
    // The engine was built on a reference to the backend, so it goes first. The log sink is
    // removed only after both, which keeps whatever they log while closing out of the default
    // sink.
    engine_.reset();
    backend_.reset();
    SetLogSinkForTesting({});
    std::error_code ignored;
    fs::remove_all(assets_, ignored);
  }

  // Replaces the backend and engine with new ones, so no rasterised picture survives from before
  // the call. The ASSERT here only leaves this helper; the calling test would carry on after a
  // failure.
  void Open(int width, int height) {
    // Assigning backend_ below destroys the old backend, so the engine that refers to it must be
    // gone by then.
    engine_.reset();
    backend_ = SdlBackend::OpenOffscreen(width, height);
    ASSERT_TRUE(backend_);
    EngineOptions options;
    options.assetFolder = assets_.string();
    engine_ = std::make_unique<Engine>(*backend_, options);
  }

  // The temporary stream is closed at the end of the statement, so the file is complete before
  // anything reads it. A std::string is written at its full length, zero bytes included.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(assets_ / name) << text; }

  // Presents a whole list without filling in its record of changes; the test of a still frame
  // builds its list by hand to do that.
  void Draw(std::vector<DrawCommand> commands) {
    DrawList list;
    list.clearColor = kBlue;
    list.commands = std::move(commands);
    backend_->Present(list);
  }

  [[nodiscard]] Rgba8 At(int x, int y) const { return backend_->PixelAt(x, y); }

  // Share of the pixels in the square around `centre` that are red.
  [[nodiscard]] double RedShare(Vec2 centre, int side) const {
    // A pixel counts when red is above 200 and blue below 60, which leaves out strongly blended
    // edge pixels. For centre 100 and side 100 the square runs from 50 to 149 in both directions.
    int red = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        Rgba8 c = At(static_cast<int>(centre.x) - side / 2 + x, static_cast<int>(centre.y) - side / 2 + y);
        red += c.r > 200 && c.b < 60;
      }
    return static_cast<double>(red) / (side * side);
  }

  // Members are destroyed in reverse order, so even without TearDown the engine would go before
  // its backend, and both before the log they may write to.
  fs::path assets_;
  std::vector<std::string> logged_;
  std::unique_ptr<SdlBackend> backend_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(OffscreenDrawing, SpritesRectsAndTextLandWhereAsked) {
  DrawCommand faded = Sprite("red.svg", {140, 40}, {40, 40});
  faded.color = {1, 1, 1, 0.5f};
  // Long and thin, turned 30 degrees counter-clockwise: the right end rises.
  DrawCommand turned = Sprite("red.svg", {140, 100}, {40, 8});
  // The probe at (153, 93) is 13 right of the centre and 7 above it. Along the turned axis that is
  // about 14.8, inside the half length of 20, and across it about 0.4, inside the half height of
  // 4. The mirrored point (153, 107) is about 12.6 across, so it must stay blue.
  turned.rotation = 30;
  DrawCommand rect;
  rect.kind = DrawCommand::Kind::RECT;
  rect.center = {40, 100};
  rect.size = {40, 20};
  rect.color = {0, 1, 0, 1};
  DrawCommand turnedRect = rect;
  turnedRect.center = {40, 140};
  turnedRect.size = {40, 8};
  turnedRect.rotation = 30;
  DrawCommand text = Text("Hello", {100, 180}, {200, 40}, 24);
  Draw({Sprite("red.svg", {40, 40}, {40, 40}), faded, turned, rect, turnedRect, text});

  struct Probe {
    const char* what;
    int x, y;
    Rgba8 want;
  };
  // A sprite 40 wide centred on 40 fills columns 20 to 59, so 59 is red and 61 is background. Red
  // at half opacity over blue gives 255 * 0.5 = 127.5 in both channels, and the tolerance of 3
  // absorbs the rounding.
  const Probe probes[] = {
      {"sprite inside", 40, 40, {255, 0, 0, 255}},
      {"sprite's last column", 59, 40, {255, 0, 0, 255}},
      {"just past the sprite", 61, 40, {0, 0, 255, 255}},
      {"half-transparent sprite over blue", 140, 40, {128, 0, 127, 255}},
      {"turned sprite's raised end", 153, 93, {255, 0, 0, 255}},
      {"where it would end turned the other way", 153, 107, {0, 0, 255, 255}},
      {"rect inside", 40, 100, {0, 255, 0, 255}},
      {"above the rect", 40, 88, {0, 0, 255, 255}},
      {"turned rect's raised end", 53, 133, {0, 255, 0, 255}},
      {"where it would end turned the other way", 53, 147, {0, 0, 255, 255}},
  };
  for (const Probe& probe : probes) {
    Rgba8 got = At(probe.x, probe.y);
    EXPECT_TRUE(Near(got, probe.want, 3)) << probe.what << ": " << Describe(got) << ", want " << Describe(probe.want);
  }
  // Rows 160 to 199 are the text's box, and no other command reaches them. The red channel
  // separates white letters from the blue ground.
  int lit = 0;
  for (int y = 160; y < 200; ++y)
    for (int x = 0; x < 200; ++x) lit += At(x, y).r > 200;
  EXPECT_GT(lit, 100) << "the text left too few white pixels";
  // The streamed message is evaluated only when the check fails, which is when the log has a first
  // line, so front() is never called on an empty vector.
  EXPECT_TRUE(logged_.empty()) << logged_.front();
}

// A box 180 wide centred on 100 spans 10 to 190, so the text should start near 10, be centred near
// 100 or end near 190. Three pixels of slack allow for the blank margin around a glyph.
TEST_F(OffscreenDrawing, TextSitsInItsBoxByAlignment) {
  struct Case {
    int align;
    const char* where;
  };
  for (const Case& c : {Case{-1, "left"}, Case{0, "centre"}, Case{1, "right"}}) {
    Draw({Text("Moves", {100, 100}, {180, 40}, 24, c.align)});
    // The limits start crossed, so maxX stays at -1 when no bright pixel is found and the
    // assertion below reports missing text instead of a wrong position.
    int minX = 200, maxX = -1;
    for (int y = 80; y < 120; ++y)
      for (int x = 0; x < 200; ++x)
        if (At(x, y).r > 128) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
    ASSERT_GE(maxX, 0) << c.where << ": no text drawn";
    if (c.align < 0) {
      EXPECT_LE(std::abs(minX - 10), 3) << c.where << ": starts at " << minX;
    }
    if (c.align == 0) {
      EXPECT_LE(std::abs((minX + maxX) / 2 - 100), 3) << c.where << ": " << minX << ".." << maxX;
    }
    if (c.align > 0) {
      EXPECT_LE(std::abs(maxX - 190), 3) << c.where << ": ends at " << maxX;
    }
  }
}

TEST_F(OffscreenDrawing, LongTextWrapsBetweenWordsOnly) {
  struct Case {
    const char* text;
    int lines;
  };
  // The box is only 60 wide, but a lone word must stay on one line, while two words may part at
  // the space. Lines are counted by integer division: a spread of 0 to 29 rows gives 1, and 30 to
  // 59 gives 2.
  for (const Case& c : {Case{"Crumbleway", 1}, Case{"Sweet treats", 2}}) {
    Draw({Text(c.text, {100, 100}, {60, 120}, 24)});
    int top = 200, bottom = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (At(x, y).r > 128) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    ASSERT_GE(bottom, 0) << c.text;
    // A line of 24 px text is under 30 px from its tallest letter to its lowest.
    EXPECT_EQ((bottom - top) / 30 + 1, c.lines) << c.text << ": rows " << top << ".." << bottom;
  }
}

// The sprite covers 50 to 149 both ways. Each case checks the share of red in that square, one
// point that must be kept and one that must not. A hidden point of (0, 0) lies outside the sprite,
// for cases where nothing inside is cut away.
TEST_F(OffscreenDrawing, OnlyTheKeptPartShows) {
  struct Case {
    const char* what;
    FillMethod fill;
    float amount;
    std::optional<Rect> clip;
    double share;
    Vec2 shown, hidden;
  };
  // At 0.3 the horizontal fill keeps columns 50 to 79 and the vertical one rows 120 to 149. The
  // radial fill starts at the top: 0.6 is 216 degrees clockwise. Point (80, 140) lies at about 207
  // degrees and shows, while (75, 75) lies at 315 and does not. On a square that sweep covers
  // about 0.591 of the area, within the 0.02 allowed.
  const Case cases[] = {
      {"no fill ignores the amount", FillMethod::NONE, 0.3f, {}, 1.0, {55, 55}, {0, 0}},
      {"horizontal keeps the left", FillMethod::HORIZONTAL, 0.3f, {}, 0.3, {55, 100}, {85, 100}},
      {"vertical keeps the bottom", FillMethod::VERTICAL, 0.3f, {}, 0.3, {100, 145}, {100, 115}},
      {"a quarter turn is the top right", FillMethod::RADIAL_360, 0.25f, {}, 0.25, {125, 75}, {75, 75}},
      {"radial grows clockwise", FillMethod::RADIAL_360, 0.6f, {}, 0.6, {80, 140}, {75, 75}},
      {"radial at zero shows nothing", FillMethod::RADIAL_360, 0.0f, {}, 0.0, {0, 0}, {125, 75}},
      {"radial at one is whole", FillMethod::RADIAL_360, 1.0f, {}, 1.0, {55, 55}, {0, 0}},
      {"a clip keeps its inside", FillMethod::NONE, 1.0f, Rect{100, 50, 100, 100}, 0.5, {101, 100}, {98, 100}},
      {"an empty clip keeps nothing", FillMethod::NONE, 1.0f, Rect{100, 50, 0, 100}, 0.0, {0, 0}, {100, 100}},
  };
  for (const Case& c : cases) {
    DrawCommand sprite = Sprite("red.svg", {100, 100}, {100, 100});
    sprite.fill = c.fill;
    sprite.fillAmount = c.amount;
    sprite.clip = c.clip;
    Draw({sprite});
    EXPECT_NEAR(RedShare({100, 100}, 100), c.share, 0.02) << c.what;
    // With a share of zero there is no kept point to probe, and the one in the table is a
    // placeholder.
    if (c.share > 0) {
      EXPECT_GT(At(static_cast<int>(c.shown.x), static_cast<int>(c.shown.y)).r, 200) << c.what;
    }
    EXPECT_LT(At(static_cast<int>(c.hidden.x), static_cast<int>(c.hidden.y)).r, 60) << c.what;
  }
}

TEST_F(OffscreenDrawing, SvgIsRasterisedAtTheSizeShown) {
  Open(300, 300);
  Draw({Sprite("line.svg", {150, 150}, {256, 256})});
  // The picture starts at x = 22, so its line is column 150 and its neighbours stay white.
  EXPECT_LT(At(150, 150).r, 30) << Describe(At(150, 150));
  EXPECT_GT(At(149, 150).r, 225) << Describe(At(149, 150));
  EXPECT_GT(At(151, 150).r, 225) << Describe(At(151, 150));

  struct Case {
    const char* file;
    std::vector<Vec2> drawnAt;
    int heldWidth, heldHeight;
  };
  // Every expected width is a multiple of 32 that is no smaller than the size asked: 33 gives 64,
  // 100 gives 128, 300 gives 320. Drawing smaller afterwards keeps the larger raster. The wide
  // picture stretched to 100 x 100 needs a width of 200 to be 100 high, which gives 224 x 112.
  const Case cases[] = {
      {"line.svg", {{256, 256}}, 256, 256},
      {"line.svg", {{33, 33}}, 64, 64},
      {"line.svg", {{300, 300}, {100, 100}}, 320, 320},
      {"wide.svg", {{100, 50}}, 128, 64},
      {"wide.svg", {{100, 100}}, 224, 112},  // stretched: tall enough for the height asked
  };
  for (const Case& c : cases) {
    // A fresh backend for each case, since a larger raster held from the case before would hide
    // the size this one produces.
    Open(300, 300);
    for (Vec2 size : c.drawnAt) Draw({Sprite(c.file, {150, 150}, size)});
    SpriteTexture held = backend_->painter().textures().Held(c.file);
    EXPECT_EQ(held.width, c.heldWidth) << c.file << " after " << c.drawnAt.size() << " draws";
    EXPECT_EQ(held.height, c.heldHeight) << c.file << " after " << c.drawnAt.size() << " draws";

    // Prepared ahead on worker threads, the picture is the one drawing would have made.
    Open(300, 300);
    std::vector<SpriteSize> sizes;
    for (Vec2 size : c.drawnAt) sizes.push_back({c.file, size.x, size.y});
    backend_->PreloadSprites(sizes);
    held = backend_->painter().textures().Held(c.file);
    EXPECT_EQ(held.width, c.heldWidth) << c.file << " preloaded";
    EXPECT_EQ(held.height, c.heldHeight) << c.file << " preloaded";
  }

  Open(300, 300);
  // This form gives all the named files one size. For the wide picture 100 is its width: that
  // yields 128 x 64, where a height of 100 would have yielded 224 x 112.
  backend_->PreloadSprites({"line.svg", "wide.svg"}, 100);
  EXPECT_EQ(backend_->painter().textures().Held("line.svg").width, 128);
  EXPECT_EQ(backend_->painter().textures().Held("wide.svg").height, 64);
}

// Polls the backend, as each frame does, until the workers' pictures have been taken over.
bool CollectWithin(SdlBackend& backend, const char* file, int width, double seconds) {
  // The deadline is real time, since the workers run on their own threads. The wait ends as soon
  // as the held width matches exactly, and a timeout returns false so that the caller can fail the
  // test.
  const Uint64 end = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * SDL_GetPerformanceFrequency());
  std::vector<InputEvent> events;
  while (SDL_GetPerformanceCounter() < end) {
    backend.PollEvents(events);
    if (backend.painter().textures().Held(file).width == width) return true;
    // Gives the workers processor time instead of spinning on the poll.
    SDL_Delay(1);
  }
  return false;
}

TEST_F(OffscreenDrawing, PicturesPreparedInTheBackgroundWaitForTheFirstPictureThenArrive) {
  Open(300, 300);
  backend_->PrepareSprites({{"wide.svg", 100, 50}, {"line.svg", 200, 200}, {"missing.svg", 10, 10}});
  std::vector<InputEvent> events;
  Draw({});  // the clear colour alone is not the first screen yet
  backend_->PollEvents(events);
  // Long enough for a worker that had wrongly started to finish this small picture, so the zero
  // width checked below means something.
  SDL_Delay(50);
  backend_->PollEvents(events);
  EXPECT_EQ(backend_->painter().textures().Held("wide.svg").width, 0) << "nothing is rasterised before a picture shows";

  Draw({Sprite("line.svg", {150, 150}, {100, 100})});  // the first screen shows it small
  EXPECT_EQ(backend_->painter().textures().Held("line.svg").width, 128);
  // The picture was drawn from the raster now held, so nothing on screen is out of date until a
  // worker's larger one replaces it.
  EXPECT_FALSE(backend_->NeedsRepaint());
  ASSERT_TRUE(CollectWithin(*backend_, "wide.svg", 128, 10));
  ASSERT_TRUE(CollectWithin(*backend_, "line.svg", 224, 10)) << "the larger size the set asks for replaces it";
  EXPECT_TRUE(backend_->NeedsRepaint()) << "a picture on screen became sharper";
  // A picture that cannot be read is left for drawing to report, once.
  EXPECT_TRUE(logged_.empty());
  Draw({Sprite("missing.svg", {150, 150}, {10, 10})});
  EXPECT_EQ(std::count_if(logged_.begin(), logged_.end(), [](const std::string& l) { return l.find("missing.svg") != std::string::npos; }), 1);
}

TEST_F(OffscreenDrawing, APictureMadeSharperIsDrawnAgainWhereNothingElseChanged) {
  const std::vector<DrawCommand> shown{Sprite("line.svg", {150, 150}, {100, 100})};
  Open(300, 300);
  backend_->PreloadSprites({{"line.svg", 200, 200}});
  Draw(shown);
  // Copied out before Open replaces the backend. This is the reference: the sprite drawn at 100
  // from the 224 raster that was there from the start.
  const std::vector<std::uint32_t> sharp = backend_->Picture();

  Open(300, 300);
  backend_->PrepareSprites({{"line.svg", 200, 200}});
  Draw(shown);
  ASSERT_TRUE(CollectWithin(*backend_, "line.svg", 224, 10));
  ASSERT_TRUE(backend_->NeedsRepaint());
  // As the engine hands over a frame in which nothing moved.
  DrawList again;
  again.clearColor = kBlue;
  again.commands = shown;
  // Declares that the changes are known and lists none. The backend can then redraw only because
  // it remembers that the sprite's raster was replaced.
  again.changes.known = true;
  again.changes.shownCount = shown.size();
  backend_->Present(again);
  EXPECT_TRUE(backend_->Picture() == sharp) << "the picture on show is still drawn from the blurred one";
}

// An SVG of `count` segments that cross the whole picture, `extra` set on its path.
std::string CrossingPath(int count, const std::string& extra = "", const std::string& around = "") {
  std::string path = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)";
  if (!around.empty()) path += "<g transform=\"" + around + "\">";
  path += "<path fill=\"#ff0000\" " + extra + " d=\"M0 0";
  // Each segment adds two numbers and six characters. With the two numbers of the move, 5000
  // segments make 10002 numbers in about 30 KB, so that file fails on its count and not its size;
  // 300000 segments make about 1.8 MB and fail on size.
  for (int k = 0; k < count; ++k) path += k % 2 ? " L0 99" : " L99 0";
  path += " Z\"/>";
  if (!around.empty()) path += "</g>";
  return path + "</svg>";
}

TEST_F(OffscreenDrawing, UnreadablePictureIsReportedOnceAndDrawsNothing) {
  // Files the rasteriser would spend seconds to minutes on, or leak, are turned away unread by it.
  Write("only-tag.svg", "<svg>");
  Write("negative.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="-64" height="64"><rect width="64" height="64" fill="#ff0000"/></svg>)");
  Write("long-path.svg", CrossingPath(300000));
  Write("many-segments.svg", CrossingPath(5000));
  Write("fine-dashes.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><path stroke="#ff0000" )"
                           R"(stroke-dasharray="0.01 0.01" fill="none" d="M0 0 L100000 100000 L0 100 Z"/></svg>)");
  // Few segments and a thin stroke, so the scale is the only thing there is to refuse.
  Write("magnified.svg", CrossingPath(10, R"(stroke="#ff0000" stroke-width="1")", "scale(1000)"));
  Write("wide-stroke.svg", CrossingPath(10, R"(stroke="#ff0000" stroke-width="90")"));
  // Hundreds of small shapes, each with a stroke half as wide as the picture and round ends.
  std::string strokes = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)";
  // Each stroke is exactly half the picture's width, so none is too wide by itself. Together 400 *
  // 50 = 20000, which is 200 times the width of 100.
  for (int k = 0; k < 400; ++k) strokes += R"(<path stroke="#ff0000" stroke-width="50" stroke-linecap="round" d="M10 10 L90 90"/>)";
  Write("many-strokes.svg", strokes + "</svg>");
  // The rasteriser reads a one-stop gradient's colours from past the end of its memory.
  Write("one-stop.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><linearGradient id="g">)"
                        R"(<stop offset="0" stop-color="#ff0000"/></linearGradient><rect width="64" height="64" )"
                        R"svg(fill="url(#g)"/></svg>)svg");
  // A gradient is laid over a shape through its transform's inverse, which the rasteriser leaves
  // unwritten for a flat one; a transform outside a group or a shape stays on for what follows.
  const std::string gradient = R"(<linearGradient id="g"><stop offset="0" stop-color="#ff0000"/>)"
                               R"(<stop offset="1" stop-color="#0000ff"/></linearGradient>)";
  // The outer scale is harmless and the inner one has a zero factor, so the shape is flat only
  // once its own transform is applied.
  Write("flat.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">)" + gradient +
                        R"svg(<g transform="scale(1 0.5)"><rect width="64" height="64" transform="scale(1 0)" fill="url(#g)"/></g></svg>)svg");
  Write("carried.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><linearGradient id="g" )"
                       R"svg(transform="scale(0)"><stop offset="0" stop-color="#ff0000"/><stop offset="1" )svg"
                       R"svg(stop-color="#0000ff"/></linearGradient><rect width="64" height="64" fill="url(#g)"/></svg>)svg");
  // Steps short of their numbers, and a url( that never closes, are read from memory past them.
  Write("short-step.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><g transform="rotate(30 10)">)svg"
                          R"(<rect width="64" height="64" fill="#ff0000"/></g></svg>)");
  Write("open-url.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">)" + gradient +
                            R"(<rect width="64" height="64" fill="url(#g"/></svg>)");
  // A form feed parts attributes as a space does, so this height belongs to no attribute; a side
  // that rounds to 0 as a float is no size: both leaked.
  Write("form-feed.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" l\f\"=\"\"height=\"64\">"
                         "<rect width=\"64\" height=\"64\" fill=\"#ff0000\"/></svg>");
  Write("tiny-side.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 1e-74">)"
                         R"(<rect width="64" height="64" fill="#ff0000"/></svg>)");
  // Inside <defs> the rasteriser passes over an <svg>: this file has no picture, and leaked.
  Write("svg-in-defs.svg", R"(<defs><svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">)"
                           R"(<rect width="64" height="64" fill="#ff0000"/></svg></defs>)");
  // The rasteriser stops reading at a zero byte: all it sees is "<svg xm", a tag never closed.
  Write("zero-byte.svg", std::string("<svg xm\0", 8) + std::string(kRedSquare).substr(7));
  struct Case {
    const char* file;
    const char* reason;
  };
  // Each reason is a fragment looked for in the logged line, so rewording a message in the loader
  // means changing it here too.
  const Case cases[] = {
      {"missing.svg", "cannot read"},
      {"garbage.svg", "not an SVG"},
      {"garbage.png", "cannot load"},
      {"only-tag.svg", "gives no size"},
      {"negative.svg", "its width is not a length of at least 0.001"},
      {"long-path.svg", "KiB, more than the 256 KiB a sprite may take"},
      {"many-segments.svg", "its <path> has 10002 numbers, more than the 2048 one shape may take"},
      {"fine-dashes.svg", "its dashes are too fine"},
      {"magnified.svg", "its transforms magnify a shape 1000 times"},
      {"wide-stroke.svg", "a stroke is wider than half the picture"},
      {"zero-byte.svg", "it has no <svg> element"},
      {"one-stop.svg", "a gradient has a single stop"},
      {"flat.svg", "its transforms squash a <rect> flat"},
      {"carried.svg", "its <linearGradient> has a transform; only groups and shapes may"},
      {"svg-in-defs.svg", "it has no <svg> element"},
      {"short-step.svg", "its <g> has a transform that is not a list of matrix, translate, scale, rotate and skew steps"},
      {"open-url.svg", "a url( in its <rect> is not closed"},
      {"form-feed.svg", "gives no size"},
      {"tiny-side.svg", "its viewBox is not four numbers with a size of at least 0.001"},
      {"many-strokes.svg", "its strokes add up to 200 times the picture's width"},
  };
  for (const Case& c : cases) {
    logged_.clear();
    // The second frame asks for the same bad file again; the failure has to be remembered, or the
    // log would gain a line every frame.
    for (int frame = 0; frame < 2; ++frame) Draw({Sprite(c.file, {100, 100}, {100, 100})});
    // An ASSERT, because the lines below index the first entry, which does not exist when nothing
    // was logged.
    ASSERT_EQ(logged_.size(), 1u) << c.file;
    EXPECT_NE(logged_[0].find((assets_ / c.file).string()), std::string::npos) << logged_[0];
    EXPECT_NE(logged_[0].find(c.reason), std::string::npos) << logged_[0];
    EXPECT_TRUE(Near(At(100, 100), {0, 0, 255, 255}, 0)) << c.file << " drew " << Describe(At(100, 100));
  }
}

TEST_F(OffscreenDrawing, UnreadableFontIsReportedOnceAndTextDrawsNothing) {
  Write("broken.ttf", "not a font");
  // The cache takes its font path directly, so the test needs no backend, only a software renderer
  // that draws into a surface in memory.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer);
  {
    TextCache texts(renderer, (assets_ / "broken.ttf").string());
    // Two different strings, so the second cannot be answered from an entry for the first; the
    // single log line shows that the font's failure itself is remembered.
    EXPECT_EQ(texts.Get("Score", TextStyle{}).texture, nullptr);
    EXPECT_EQ(texts.Get("Moves", TextStyle{}).texture, nullptr);
  }
  // The inner block has already destroyed the cache, whose textures belong to this renderer. The
  // renderer draws into the surface, so the surface is freed last.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("broken.ttf"), std::string::npos) << logged_[0];
}

TEST_F(OffscreenDrawing, TextCacheKeepsOnlyItsCapacity) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer);
  {
    TextCache texts(renderer, {}, 4);
    // Ten different strings pass through a cache with room for four, and each must still get a
    // texture while older ones make way.
    for (int score = 0; score < 10; ++score) ASSERT_NE(texts.Get(std::to_string(score), TextStyle{}).texture, nullptr);
    EXPECT_EQ(texts.size(), 4u);
    TextStyle red;
    red.r = 255;
    red.g = red.b = 0;
    // "9" was the last string added, so it is still held. The red version needs an entry of its
    // own, and adding it to the full cache must push out something older than the white one, whose
    // texture pointer therefore stays the same.
    SDL_Texture* white9 = texts.Get("9", TextStyle{}).texture;
    EXPECT_NE(texts.Get("9", red).texture, white9) << "a colour is part of what is cached";
    EXPECT_EQ(texts.Get("9", TextStyle{}).texture, white9);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine
