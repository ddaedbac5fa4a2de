#include "platform/adapters/cga_adapter.h"

#include <algorithm>

#include "platform/adapters/colour_text_mode.h"
#include "platform/adapters/mirrored_memory.h"
#include "platform/adapters/rgb_canvas.h"

namespace vorn2 {

namespace {
constexpr int WIDTH = 640;
constexpr int HEIGHT = 200;
constexpr int BYTES_PER_ROW = 80;
constexpr std::size_t ODD_BANK = 0x2000;
constexpr Rgb LIT{0xFF, 0xFF, 0xFF};
}  // namespace

CgaAdapter::CgaAdapter() : Adapter(0xB8000, 2 * MEMORY_BYTES), memory_(MEMORY_BYTES, 0) {}

std::uint8_t CgaAdapter::read(std::uint32_t offset) { return memory_[offset % MEMORY_BYTES]; }

void CgaAdapter::store(std::uint32_t offset, std::uint8_t value) { memory_[offset % MEMORY_BYTES] = value; }

void CgaAdapter::store_block(std::uint32_t offset, const std::uint8_t* src, std::size_t count) {
  copy_wrapping(memory_, offset, src, count);
}

bool CgaAdapter::select_mode(std::uint8_t mode) {
  if (mode != 0x06 && mode != 0x02 && mode != 0x03) return false;
  graphics_mode_ = mode == 0x06;
  std::fill(memory_.begin(), memory_.end(), 0);
  if (!graphics_mode_) fill_blank_text_cells(memory_);
  return true;
}

RgbImage CgaAdapter::render() const {
  RgbImage image = black_image(WIDTH, HEIGHT, 5.0 / 12.0);
  if (!graphics_mode_) return image;  // the blank text screen shows black
  for (int y = 0; y < HEIGHT; ++y) {
    const std::size_t row = (y % 2 == 1 ? ODD_BANK : 0) + static_cast<std::size_t>(BYTES_PER_ROW) * (y / 2);
    for (int x = 0; x < WIDTH; ++x) {
      if ((memory_[row + x / 8] >> (7 - x % 8)) & 1) put_pixel(image, x, y, LIT);
    }
  }
  return image;
}

}  // namespace vorn2
