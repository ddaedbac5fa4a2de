#include "display/cga/cga_operations.h"
#include "display/display_driver.h"
#include "display/hercules/hercules_layout.h"
#include "display/hercules/hercules_operations.h"
#include "display/hercules/hercules_registers.h"
#include "platform/memory.h"
#include "platform/ports.h"

namespace vorn2 {

const DisplayDriver HERCULES_DRIVER{
    hercules::enter_graphics,  hercules::leave_graphics, cga::show_picture_rect,     cga::draw_glyph,
    hercules::show_scene,      hercules::prepare_scene,  hercules::prepare_full_screen, hercules::show_full_screen,
    cga::clear_text_window,    cga::draw_pointer,        cga::restore_under_pointer, cga::save_under_pointer,
};

namespace hercules {

namespace {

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

}  // namespace

// No BIOS mode set: the card is programmed directly and page 0 cleared,
// border included.
void enter_graphics(Engine& e) {
  switch_mode(e, HERCULES_GRAPHICS_CRTC);
  for (std::uint16_t at = 0; at < PAGE_BYTES; at = static_cast<std::uint16_t>(at + 2)) {
    memory_write16(e.machine, e.display.display_segment, at, 0);
  }
  e.display.pointer_shown = 0;
  for (int y = 0; y < SCREEN_ROWS; ++y) e.display.row_offsets[y] = row_offset(y);
}

void leave_graphics(Engine& e) {
  switch_mode(e, HERCULES_TEXT_CRTC);
  for (int cell = 0; cell < TEXT_CELLS; ++cell) {
    memory_write16(e.machine, e.display.display_segment, static_cast<std::uint16_t>(2 * cell), BLANK_CELL);
  }
  e.display.pointer_shown = 0;
}

}  // namespace hercules
}  // namespace vorn2
