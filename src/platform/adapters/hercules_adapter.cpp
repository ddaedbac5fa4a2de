/*
 * Holds 64 KB of display memory and the values last written to the card's ports, and works out
 * what the monitor shows only when a picture is asked for. Rendering checks the video bit, then
 * whether mode control, configuration and CRTC values fit graphics or text, and otherwise gives a
 * black picture of the graphics size. Port writes judge nothing, so mode, configuration and
 * timings may arrive in any order, though each CRTC value needs its index written first.
 */
#include "platform/adapters/hercules_adapter.h"

#include "platform/adapters/banks.h"
#include "platform/adapters/rgb_canvas.h"

namespace vorn2 {

namespace {

constexpr std::uint16_t CRTC_INDEX_PORT = 0x3B4;
constexpr std::uint16_t CRTC_DATA_PORT = 0x3B5;
constexpr std::uint16_t MODE_CONTROL_PORT = 0x3B8;
constexpr std::uint16_t CONFIGURATION_PORT = 0x3BF;

constexpr std::uint8_t MODE_GRAPHICS = 0x02;
constexpr std::uint8_t MODE_VIDEO_ON = 0x08;
constexpr std::uint8_t MODE_PAGE_1 = 0x80;
constexpr std::uint8_t CONFIG_ALLOW_GRAPHICS = 0x01;
constexpr std::uint8_t CONFIG_ALLOW_PAGE_1 = 0x02;

// The CRTC timings the monitor syncs to, registers 0 to 11.
constexpr std::array<std::uint8_t, HerculesAdapter::CRTC_REGISTERS> GRAPHICS_TIMING{0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                                                    0x58, 0x58, 0x02, 0x03, 0x00, 0x00};
constexpr std::array<std::uint8_t, HerculesAdapter::CRTC_REGISTERS> TEXT_TIMING{0x61, 0x50, 0x52, 0x0F, 0x19, 0x06,
                                                                                0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};

constexpr int GRAPHICS_WIDTH = HerculesAdapter::PAGE_WIDTH;
constexpr int GRAPHICS_HEIGHT = HerculesAdapter::PAGE_LINES;
// Width over height of a pixel when 720 x 348 fill a 4:3 screen: (4 / 3) * (348 / 720) = 29 / 45.
constexpr double GRAPHICS_ASPECT = 29.0 / 45.0;
constexpr int BANKS = 4;
constexpr std::size_t PAGE_BYTES = 0x8000;

constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;
constexpr int CELL_WIDTH = 9;
constexpr int CELL_HEIGHT = 14;
constexpr double TEXT_ASPECT = 35.0 / 54.0;  // 720 x 350 on 4:3
// The part of a cell a character's strokes lie in.
constexpr int INK_LEFT = 1, INK_RIGHT = 7, INK_TOP = 2, INK_BOTTOM = 11;

Rgb phosphor_colour(Phosphor p) {
  switch (p) {
    case Phosphor::Amber: return {0xFF, 0xB0, 0x00};
    case Phosphor::Green: return {0x33, 0xFF, 0x33};
    case Phosphor::White: return {0xF0, 0xF0, 0xF0};
  }
  // Reached only by a value none of the cases names, which then shows as amber.
  return {0xFF, 0xB0, 0x00};
}

// The normal intensity of the monitor: two thirds of the bright one.
Rgb dimmed(Rgb c) {
  // The product is computed as an int, so FFh doubles to 510 without wrapping and gives 170.
  return {static_cast<std::uint8_t>(c.r * 2 / 3), static_cast<std::uint8_t>(c.g * 2 / 3),
          static_cast<std::uint8_t>(c.b * 2 / 3)};
}

bool blank_character(std::uint8_t c) { return c == 0x00 || c == 0x20 || c == 0xFF; }

}  // namespace

// The CRTC registers start at zero, which matches neither timing set, so the picture stays black
// until a program loads one.
HerculesAdapter::HerculesAdapter(Phosphor phosphor)
    : Adapter(0xB0000, MEMORY_BYTES), phosphor_(phosphor), memory_(MEMORY_BYTES, 0) {}

std::vector<std::uint16_t> HerculesAdapter::ports() const {
  return {CRTC_INDEX_PORT, CRTC_DATA_PORT, MODE_CONTROL_PORT, CONFIGURATION_PORT};
}

void HerculesAdapter::out(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case CRTC_INDEX_PORT: crtc_index_ = value; break;
    case CRTC_DATA_PORT:
      // Indexes from 12 up, such as the start address and cursor position, are dropped, so the
      // picture is drawn from the start of a page.
      if (crtc_index_ < crtc_.size()) crtc_[crtc_index_] = value;
      break;
    case MODE_CONTROL_PORT: mode_control_ = value; break;
    case CONFIGURATION_PORT: configuration_ = value; break;
    default: break;
  }
}

bool HerculesAdapter::graphics_shown() const {
  // The array comparison needs all twelve registers to match; a half-loaded set counts as no
  // picture.
  return (mode_control_ & MODE_GRAPHICS) && (configuration_ & CONFIG_ALLOW_GRAPHICS) && crtc_ == GRAPHICS_TIMING;
}

bool HerculesAdapter::text_shown() const { return !(mode_control_ & MODE_GRAPHICS) && crtc_ == TEXT_TIMING; }

RgbImage HerculesAdapter::render() const {
  const bool on = mode_control_ & MODE_VIDEO_ON;
  if (on && graphics_shown()) return render_graphics();
  if (on && text_shown()) return render_text();
  return black_image(GRAPHICS_WIDTH, GRAPHICS_HEIGHT, GRAPHICS_ASPECT);
}

PictureRect HerculesAdapter::program_picture(const RgbImage& shown) const {
  // A text picture is 720 x 350, so its height tells it from a graphics one. The black picture has
  // the graphics size and gets the centred area too.
  if (shown.width != GRAPHICS_WIDTH || shown.height != GRAPHICS_HEIGHT) return Adapter::program_picture(shown);
  return {CENTRED_FIRST_BYTE * 8, CENTRED_FIRST_LINE, CENTRED_WIDTH, CENTRED_LINES};
}

RgbImage HerculesAdapter::render_graphics() const {
  RgbImage image = black_image(GRAPHICS_WIDTH, GRAPHICS_HEIGHT, GRAPHICS_ASPECT);
  const bool page_1 = (mode_control_ & MODE_PAGE_1) && (configuration_ & CONFIG_ALLOW_PAGE_1);
  const std::size_t page = page_1 ? PAGE_BYTES : 0;
  const Rgb lit = phosphor_colour(phosphor_);
  for (int line = 0; line < GRAPHICS_HEIGHT; ++line) {
    const std::size_t row = page + banked_row(line, BANKS, BYTES_PER_LINE);
    for (int x = 0; x < GRAPHICS_WIDTH; ++x) {
      // Bit 7 is the leftmost pixel: x = 10 is bit 5 of the row's second byte. Clear bits need no
      // write, as the image starts black.
      if ((memory_[row + x / 8] >> (7 - x % 8)) & 1) put_pixel(image, x, line, lit);
    }
  }
  return image;
}

RgbImage HerculesAdapter::render_text() const {
  RgbImage image = black_image(TEXT_COLUMNS * CELL_WIDTH, TEXT_ROWS * CELL_HEIGHT, TEXT_ASPECT);
  const Rgb bright = phosphor_colour(phosphor_);
  const Rgb normal = dimmed(bright);
  for (int cell = 0; cell < TEXT_COLUMNS * TEXT_ROWS; ++cell) {
    const std::uint8_t character = memory_[2 * static_cast<std::size_t>(cell)];
    const std::uint8_t attribute = memory_[2 * static_cast<std::size_t>(cell) + 1];
    if (blank_character(character) || (attribute & 0x07) == 0) continue;
    // Attribute bit 3 is the intensity: 07h draws in the dimmed colour, 0Fh in the full one.
    const Rgb ink = attribute & 0x08 ? bright : normal;
    // Cell 85 is column 5 of row 1, so its corner is at x = 45, y = 14. The inked block stops
    // short of the cell's edges, which keeps neighbouring characters apart.
    const int left = CELL_WIDTH * (cell % TEXT_COLUMNS);
    const int top = CELL_HEIGHT * (cell / TEXT_COLUMNS);
    for (int y = INK_TOP; y <= INK_BOTTOM; ++y) {
      for (int x = INK_LEFT; x <= INK_RIGHT; ++x) put_pixel(image, left + x, top + y, ink);
    }
  }
  return image;
}

}  // namespace vorn2
