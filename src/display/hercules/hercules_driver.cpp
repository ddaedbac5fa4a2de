#include <array>
#include <cstdint>

#include "core/display_state.h"
#include "display/graphics_mode.h"
#include "display/hercules/hercules_layout.h"
#include "display/one_plane_pointer.h"
#include "display/screen_rows.h"
#include "display/text_window.h"
#include "display/two_colour.h"
#include "platform/memory.h"
#include "platform/ports.h"

namespace vorn2 {

namespace hercules {
namespace {

constexpr std::uint16_t CRTC_INDEX_PORT = 0x3B4;
constexpr std::uint16_t CRTC_DATA_PORT = 0x3B5;
constexpr std::uint16_t MODE_CONTROL_PORT = 0x3B8;
constexpr std::uint16_t CONFIGURATION_PORT = 0x3BF;
constexpr std::uint8_t ALLOW_GRAPHICS = 0x01;
constexpr std::uint8_t DISPLAY_ON = 0x08;  // mode control bit 3

// A mode: the mode-control value, then CRTC registers 0 to 11.
struct ModeTable {
  std::uint8_t mode_control;
  std::array<std::uint8_t, 12> crtc;
};

// 720 x 348 graphics, page 0.
constexpr ModeTable HERCULES_GRAPHICS_CRTC{0x02,
                                           {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x58, 0x58, 0x02, 0x03, 0x00, 0x00}};
// 80 x 25 text.
constexpr ModeTable HERCULES_TEXT_CRTC{0x20, {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C}};

constexpr std::uint16_t PAGE_BYTES = 0x8000;
constexpr int TEXT_CELLS = 80 * 25;
constexpr std::uint16_t BLANK_CELL = 0x0720;  // a space in attribute 07h

// Programs the card for table t, with the display off while the CRTC changes.
void switch_mode(Engine& e, const ModeTable& t) {
  port_out(e.machine, CONFIGURATION_PORT, ALLOW_GRAPHICS);
  port_out(e.machine, MODE_CONTROL_PORT, t.mode_control);
  for (std::size_t i = 0; i < t.crtc.size(); ++i) {
    port_out(e.machine, CRTC_INDEX_PORT, static_cast<std::uint8_t>(i));
    port_out(e.machine, CRTC_DATA_PORT, t.crtc[i]);
  }
  port_out(e.machine, MODE_CONTROL_PORT, static_cast<std::uint8_t>(t.mode_control | DISPLAY_ON));
}

// No BIOS mode set: the card is programmed directly and page 0 cleared,
// border included.
void enter_graphics(Engine& e) {
  switch_mode(e, HERCULES_GRAPHICS_CRTC);
  for (std::uint16_t at = 0; at < PAGE_BYTES; at = static_cast<std::uint16_t>(at + 2)) {
    memory_write16(e.machine, e.display.display_segment, at, 0);
  }
  graphics_entered(e, row_offset);
}

void leave_graphics(Engine& e) {
  switch_mode(e, HERCULES_TEXT_CRTC);
  for (int cell = 0; cell < TEXT_CELLS; ++cell) {
    memory_write16(e.machine, e.display.display_segment, static_cast<std::uint16_t>(2 * cell), BLANK_CELL);
  }
  graphics_left(e);
}

}  // namespace
}  // namespace hercules

// screen_copy_block is a plain bitmap, 80 bytes a logical row, rows in order.
const DisplayDriver HERCULES_DRIVER{
    hercules::enter_graphics,
    hercules::leave_graphics,
    two_colour::show_picture_rect,
    two_colour::draw_glyph,
    on_scene<two_colour::show<RowsPlaced>>,
    on_scene<two_colour::prepare<RowsPlaced>>,
    on_full_screen<two_colour::prepare<RowsPlaced>>,
    on_full_screen<two_colour::show<RowsPlaced>>,
    clear_one_plane_text_window<WIDE_GROUP_BYTES>,
    one_plane::draw_pointer<WIDE_POINTER>,
    one_plane::restore_under_pointer<WIDE_POINTER>,
    one_plane::save_under_pointer<WIDE_POINTER>,
};

}  // namespace vorn2
