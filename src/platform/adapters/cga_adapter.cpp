/*
 * Draws a 640 x 200 picture from the two-bank memory that the base class stores and clears,
 * setting just the lit pixels on an image that starts black.
 */
#include "platform/adapters/cga_adapter.h"

#include "platform/adapters/banks.h"
#include "platform/adapters/rgb_canvas.h"

namespace vorn2 {

namespace {
constexpr std::uint8_t MODE_06 = 0x06;
constexpr int WIDTH = 640;
constexpr int HEIGHT = 200;
constexpr int BYTES_PER_ROW = 80;
constexpr Rgb LIT{0xFF, 0xFF, 0xFF};
}  // namespace

CgaAdapter::CgaAdapter() : BankedAdapter(2 * MEMORY_BYTES, MODE_06) {}

RgbImage CgaAdapter::render() const {
  RgbImage image = black_image(WIDTH, HEIGHT, 5.0 / 12.0);
  if (!graphics_mode()) return image;  // the blank text screen shows black
  const std::vector<std::uint8_t>& bytes = memory();
  for (int y = 0; y < HEIGHT; ++y) {
    // Row 3 starts at 2000h + 80 = 2050h. The highest byte read, in row 199, is 3F3Fh, within the
    // 16 KB.
    const std::size_t row = banked_row(y, 2, BYTES_PER_ROW);
    for (int x = 0; x < WIDTH; ++x) {
      if ((bytes[row + x / 8] >> (7 - x % 8)) & 1) put_pixel(image, x, y, LIT);
    }
  }
  return image;
}

}  // namespace vorn2
