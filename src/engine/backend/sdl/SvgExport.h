#pragma once

#include <string>

namespace engine {

// Rasterises an SVG file as large as fits in width × height pixels, keeping its shape, centres it
// on a transparent picture of exactly that size and writes that as a PNG. Needs no display.
// Returns false with the reason in `fault`.
[[nodiscard]] bool WriteSvgAsPng(const std::string& svgFile, int width, int height, const std::string& pngFile,
                                 std::string& fault);

}  // namespace engine
