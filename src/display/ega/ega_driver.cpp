#include "display/ega/ega_operations.h"
#include "display/ega/ega_registers.h"
#include "display/screen.h"
#include "platform/bios.h"

namespace vorn2 {

const DisplayDriver EGA_DRIVER{
    ega::enter_graphics,
    ega::leave_graphics,
    ega::show_picture_rect,
    ega::draw_glyph,
    ega::show_scene,
    ega::prepare_scene,
    ega::prepare_full_screen,
    ega::show_full_screen,
    ega::clear_text_window,
    ega::draw_pointer,
    ega::restore_under_pointer,
    ega::save_under_pointer,
};

namespace ega {

namespace {

constexpr std::uint16_t SET_MODE_0E = 0x000E;
constexpr std::uint16_t SET_MODE_03 = 0x0003;
constexpr std::uint16_t SET_CURSOR_SHAPE = 0x0100;
constexpr std::uint16_t CURSOR_LINES_6_TO_7 = 0x0607;
constexpr std::uint8_t INITIAL_VIDEO_MODE_BITS = 0x30;

// Before each mode set, bits 4 and 5 of the equipment byte (the initial video
// mode) are cleared: 00 there stands for a card with a BIOS of its own, which
// the EGA is. Nothing else in the program reads them.
void clear_initial_video_mode(Engine& e) {
  const std::uint8_t equipment = bios_read_equipment_byte(e.machine);
  bios_write_equipment_byte(e.machine, static_cast<std::uint8_t>(equipment & ~INITIAL_VIDEO_MODE_BITS));
}

}  // namespace

void enter_graphics(Engine& e) {
  clear_initial_video_mode(e);
  bios_video(e.machine, Registers{.ax = SET_MODE_0E});
  e.display.pointer_shown = 0;
  for (int y = 0; y < SCREEN_ROWS; ++y) e.display.row_offsets[y] = static_cast<std::uint16_t>(BYTES_PER_ROW * y);
}

void leave_graphics(Engine& e) {
  clear_initial_video_mode(e);
  bios_video(e.machine, Registers{.ax = SET_MODE_03});
  bios_video(e.machine, Registers{.ax = SET_CURSOR_SHAPE, .cx = CURSOR_LINES_6_TO_7});
  e.display.pointer_shown = 0;
}

}  // namespace ega
}  // namespace vorn2
