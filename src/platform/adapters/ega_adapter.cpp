/*
 * Keeps four 64 KB bit planes behind the A000h window and turns them into a 640 x 200 picture.
 * Port writes fill the sequencer and graphics registers, whose map mask and read map steer every
 * later memory write and read, while rendering ignores both and combines all four planes. A mode
 * set clears the planes and resets these registers, so a program has to choose its planes after
 * it.
 */
#include "platform/adapters/ega_adapter.h"

#include "platform/adapters/rgb_canvas.h"

namespace vorn2 {

namespace {
constexpr int WIDTH = 640;
constexpr int HEIGHT = 200;
constexpr int BYTES_PER_ROW = 80;
}  // namespace

// With the zero the array starts from, writes made before the first mode set would reach no plane.
EgaAdapter::EgaAdapter() : Adapter(0xA0000, PLANE_BYTES) { sequencer_[2] = 0x0F; }

std::uint8_t EgaAdapter::read(std::uint32_t offset) { return planes_.read(read_map(), offset); }

void EgaAdapter::store(std::uint32_t offset, std::uint8_t value) { planes_.write(map_mask(), offset, value); }

void EgaAdapter::store_pair(std::uint32_t offset, std::uint8_t low, std::uint8_t high) {
  planes_.write_pair(map_mask(), offset, low, high);
}

void EgaAdapter::store_block(std::uint32_t offset, const std::uint8_t* src, std::size_t count) {
  planes_.write_block(map_mask(), offset, src, count);
}

bool EgaAdapter::select_mode(std::uint8_t mode) {
  if (mode == 0x0E) {
    graphics_mode_ = true;
  } else if (mode == 0x02 || mode == 0x03) {
    graphics_mode_ = false;
  } else {
    return false;
  }
  // The mode set clears display memory and leaves the registers at their
  // defaults: all planes enabled for writing, plane 0 for reading.
  planes_.clear();
  sequencer_ = {};
  sequencer_[2] = 0x0F;
  graphics_ = {};
  graphics_[8] = 0xFF;
  return true;
}

std::vector<std::uint16_t> EgaAdapter::ports() const { return {0x3C4, 0x3C5, 0x3CE, 0x3CF}; }

void EgaAdapter::out(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case 0x3C4: sequencer_index_ = value; break;
    case 0x3C5:
      // The index register keeps whatever byte was written, so this check is what keeps an index
      // above 4 out of the array; such a data write is dropped.
      if (sequencer_index_ < sequencer_.size()) sequencer_[sequencer_index_] = value;
      break;
    case 0x3CE: graphics_index_ = value; break;
    case 0x3CF:
      if (graphics_index_ < graphics_.size()) graphics_[graphics_index_] = value;
      break;
    default: break;
  }
}

std::uint8_t EgaAdapter::port_in(std::uint16_t port) {
  switch (port) {
    case 0x3C4: return sequencer_index_;
    case 0x3C5: return sequencer_index_ < sequencer_.size() ? sequencer_[sequencer_index_] : 0xFF;
    case 0x3CE: return graphics_index_;
    case 0x3CF: return graphics_index_ < graphics_.size() ? graphics_[graphics_index_] : 0xFF;
    default: return 0xFF;
  }
}

RgbImage EgaAdapter::render() const {
  RgbImage image = black_image(WIDTH, HEIGHT, 5.0 / 12.0);
  if (!graphics_mode_) return image;  // the cleared text screen shows black
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      // Pixel x = 13 of row 2 lies in byte 2 * 80 + 1 = 161 as pixel 5, which is bit 2 of that
      // byte in each plane.
      const std::size_t byte = static_cast<std::size_t>(y * BYTES_PER_ROW + x / 8);
      put_pixel(image, x, y, STANDARD_PALETTE[static_cast<std::size_t>(planes_.colour(byte, x % 8))]);
    }
  }
  return image;
}

std::vector<std::uint8_t> EgaAdapter::vram() const { return planes_.dump(); }

}  // namespace vorn2
