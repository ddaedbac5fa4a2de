#pragma once
#include <cstddef>
#include <cstdint>

namespace vorn2::test {

// Writes logical pixels of a width x height picture into a block in the
// picture-block format: strips of 8 pixels, 4 bytes a row, left pixel high.
struct PictureWriter {
  std::uint8_t* block;
  int height;

  void set(int x, int y, int colour) const {
    std::uint8_t& b =
        block[static_cast<std::size_t>(x / 8) * 4 * height + 4 * static_cast<std::size_t>(y) + (x % 8) / 2];
    const bool left = x % 2 == 0;
    b = static_cast<std::uint8_t>(left ? (b & 0x0F) | colour << 4 : (b & 0xF0) | colour);
  }
  void fill(int width, int colour) const {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) set(x, y, colour);
    }
  }
};

}  // namespace vorn2::test
