#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// SDL_image's SVG rasteriser takes whatever it is given: one path of a few hundred thousand
// segments keeps it busy for minutes, and a file without a size leaks what it parsed. Sprites
// are simple vector art, so a file is held to what such art needs before it is rasterised.
struct SvgBounds {
  static constexpr std::size_t kBytes = 256 * 1024;
  // Each shape is rasterised over the whole picture.
  static constexpr int kElements = 1024;
  static constexpr int kDepth = 64;
  // Coordinates and other values: every segment of a path needs at least one. The edges of one
  // shape are sorted against each other line by line, so a shape costs the square of its own.
  static constexpr int kNumbers = 8192;
  static constexpr int kNumbersInAShape = 2048;
  static constexpr double kLargestNumber = 1e6;
  // A picture's sides: the rasteriser reads them as floats, and one that rounds to 0 leaves it
  // with no size, which leaks what it parsed.
  static constexpr double kSmallestSide = 0.001;
  // Relative to the picture's longer side: a wider stroke is all ink, and a wide round join is
  // drawn with many edges.
  static constexpr double kWidestStroke = 0.5;
  // Every shape's stroke width added up, relative to the picture's longer side (a shape with no
  // width of its own counts as 1): each stroke is drawn over the rows it covers, and a wide one
  // with round ends with many edges.
  static constexpr double kStrokeLoad = 4;
  // How much the transforms around a shape may magnify it, all together.
  static constexpr double kLargestMagnification = 4;
  // How little they may leave of a shape's area: the rasteriser takes a transform under 1e-6 for
  // one it cannot invert.
  static constexpr double kFlattestTransform = 1e-5;
  // Dashes the strokes may be cut into, judged by the length the file's numbers could add up to.
  static constexpr double kMostDashes = 1 << 20;
};

// Empty when the SVG text stays within SvgBounds and gives a picture of a size; else why not, in
// a few words ("it has 300004 numbers, more than 8192").
[[nodiscard]] std::string WhySvgIsRefused(std::string_view text);

}  // namespace engine
