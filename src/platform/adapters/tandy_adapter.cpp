/*
 * Draws a 320 x 200 picture from four-bank memory kept by the base class, turning each nibble into
 * a palette colour.
 */
#include "platform/adapters/tandy_adapter.h"

#include "platform/adapters/banks.h"
#include "platform/adapters/rgb_canvas.h"

namespace vorn2 {

namespace {
constexpr std::uint8_t MODE_09 = 0x09;
constexpr int WIDTH = 320;
constexpr int HEIGHT = 200;
constexpr int BYTES_PER_ROW = 160;
constexpr int BANKS = 4;
}  // namespace

// The window is as large as the memory, so nothing repeats in it.
TandyAdapter::TandyAdapter() : BankedAdapter(MEMORY_BYTES, MODE_09) {}

RgbImage TandyAdapter::render() const {
  RgbImage image = black_image(WIDTH, HEIGHT, 5.0 / 6.0);
  if (!graphics_mode()) return image;  // the blank text screen shows black
  const std::vector<std::uint8_t>& bytes = memory();
  for (int y = 0; y < HEIGHT; ++y) {
    // Row 5 is the second row of bank 1: 2000h + 160 = 20A0h.
    const std::size_t row = banked_row(y, BANKS, BYTES_PER_ROW);
    for (int x = 0; x < WIDTH; ++x) {
      const std::uint8_t byte = bytes[row + x / 2];
      // A byte 4Eh gives colour 4 at even x, then 14 at odd x.
      const int colour = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
      put_pixel(image, x, y, STANDARD_PALETTE[static_cast<std::size_t>(colour)]);
    }
  }
  return image;
}

}  // namespace vorn2
