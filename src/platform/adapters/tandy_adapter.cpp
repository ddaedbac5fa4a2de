#include "platform/adapters/tandy_adapter.h"

#include <algorithm>

#include "platform/adapters/colour_text_mode.h"
#include "platform/adapters/rgb_canvas.h"

namespace vorn2 {

namespace {
constexpr int WIDTH = 320;
constexpr int HEIGHT = 200;
constexpr int BYTES_PER_ROW = 160;
constexpr int BANKS = 4;
constexpr std::size_t BANK_BYTES = 0x2000;
}  // namespace

TandyAdapter::TandyAdapter() : Adapter(0xB8000, MEMORY_BYTES), memory_(MEMORY_BYTES, 0) {}

bool TandyAdapter::select_mode(std::uint8_t mode) {
  if (mode != 0x09 && mode != 0x02 && mode != 0x03) return false;
  graphics_mode_ = mode == 0x09;
  std::fill(memory_.begin(), memory_.end(), 0);
  if (!graphics_mode_) fill_blank_text_cells(memory_);
  return true;
}

RgbImage TandyAdapter::render() const {
  RgbImage image = black_image(WIDTH, HEIGHT, 5.0 / 6.0);
  if (!graphics_mode_) return image;  // the blank text screen shows black
  for (int y = 0; y < HEIGHT; ++y) {
    const std::size_t row = BANK_BYTES * (y % BANKS) + static_cast<std::size_t>(BYTES_PER_ROW) * (y / BANKS);
    for (int x = 0; x < WIDTH; ++x) {
      const std::uint8_t byte = memory_[row + x / 2];
      const int colour = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
      put_pixel(image, x, y, STANDARD_PALETTE[static_cast<std::size_t>(colour)]);
    }
  }
  return image;
}

}  // namespace vorn2
