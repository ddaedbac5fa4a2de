#include "platform/adapters/pc1512_adapter.h"

#include "platform/adapters/banks.h"
#include "platform/adapters/colour_text_mode.h"
#include "platform/adapters/rgb_canvas.h"

namespace vorn2 {

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 200;
constexpr int BYTES_PER_ROW = 80;

constexpr std::uint16_t MODE_CONTROL_PORT = 0x3D8;
constexpr std::uint16_t COLOUR_SELECT_PORT = 0x3D9;
constexpr std::uint16_t WRITE_MASK_PORT = 0x3DD;
constexpr std::uint16_t READ_SELECT_PORT = 0x3DE;

constexpr std::uint8_t MODE_GRAPHICS = 0x02;
constexpr std::uint8_t MODE_VIDEO_ON = 0x08;
constexpr std::uint8_t MODE_640_WIDE = 0x10;

// What the BIOS mode set writes to the mode control and colour select. For
// mode 06h the colour select shows the red, green and blue planes but not the
// intensity plane.
constexpr std::uint8_t MODE_06_CONTROL = 0x1E;
constexpr std::uint8_t MODE_06_COLOURS = 0x07;
constexpr std::uint8_t TEXT_CONTROL = 0x29;
constexpr std::uint8_t TEXT_COLOURS = 0x30;

}  // namespace

Pc1512Adapter::Pc1512Adapter() : Adapter(0xB8000, 2 * PLANE_BYTES) {}

std::uint8_t Pc1512Adapter::read(std::uint32_t offset) { return planes_.read(read_select_ & 3, offset); }

void Pc1512Adapter::store(std::uint32_t offset, std::uint8_t value) { planes_.write(write_mask_, offset, value); }

void Pc1512Adapter::store_pair(std::uint32_t offset, std::uint8_t low, std::uint8_t high) {
  planes_.write_pair(write_mask_, offset, low, high);
}

void Pc1512Adapter::store_block(std::uint32_t offset, const std::uint8_t* src, std::size_t count) {
  planes_.write_block(write_mask_, offset, src, count);
}

// The mode set leaves writes reaching every plane and reads from plane 0, and
// clears the memory as a CGA's BIOS does.
bool Pc1512Adapter::select_mode(std::uint8_t mode) {
  if (mode != 0x06 && mode != 0x02 && mode != 0x03) return false;
  const bool graphics = mode == 0x06;
  mode_control_ = graphics ? MODE_06_CONTROL : TEXT_CONTROL;
  colour_select_ = graphics ? MODE_06_COLOURS : TEXT_COLOURS;
  write_mask_ = 0x0F;
  read_select_ = 0;
  planes_.clear();
  if (!graphics) {
    for (int p = 0; p < PlanarMemory<PLANE_BYTES>::PLANES; ++p) fill_blank_text_cells(planes_.plane(p));
  }
  return true;
}

std::vector<std::uint16_t> Pc1512Adapter::ports() const {
  return {MODE_CONTROL_PORT, COLOUR_SELECT_PORT, WRITE_MASK_PORT, READ_SELECT_PORT};
}

void Pc1512Adapter::out(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case MODE_CONTROL_PORT: mode_control_ = value; break;
    case COLOUR_SELECT_PORT: colour_select_ = value; break;
    case WRITE_MASK_PORT: write_mask_ = value & 0x0F; break;
    case READ_SELECT_PORT: read_select_ = value & 0x03; break;
    default: break;
  }
}

RgbImage Pc1512Adapter::render() const {
  RgbImage image = black_image(WIDTH, HEIGHT, 5.0 / 12.0);
  const bool graphics = (mode_control_ & (MODE_GRAPHICS | MODE_640_WIDE)) == (MODE_GRAPHICS | MODE_640_WIDE);
  // A blanked display, and the blank text screen, show black.
  if (!(mode_control_ & MODE_VIDEO_ON) || !graphics) return image;
  const int shown = colour_select_ & 0x0F;
  for (int y = 0; y < HEIGHT; ++y) {
    const std::size_t row = banked_row(y, 2, BYTES_PER_ROW);
    for (int x = 0; x < WIDTH; ++x) {
      const int colour = planes_.colour(row + x / 8, x % 8);
      put_pixel(image, x, y, STANDARD_PALETTE[static_cast<std::size_t>(colour & shown)]);
    }
  }
  return image;
}

std::vector<std::uint8_t> Pc1512Adapter::vram() const { return planes_.dump(); }

}  // namespace vorn2
