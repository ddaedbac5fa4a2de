#pragma once
#include <cstdint>
#include <vector>

namespace vorn2::authoring {

// A picture in logical colours 0-15, one byte a pixel, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

}  // namespace vorn2::authoring
