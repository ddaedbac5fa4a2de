#include "display/cga/cga_layout.h"
#include "display/cga/cga_operations.h"
#include "display/display_driver.h"
#include "platform/bios.h"

namespace vorn2 {

const DisplayDriver CGA_DRIVER{
    cga::enter_graphics,    cga::leave_graphics, cga::show_picture_rect,     cga::draw_glyph,
    cga::show_scene,        cga::prepare_scene,  cga::prepare_full_screen,   cga::show_full_screen,
    cga::clear_text_window, cga::draw_pointer,   cga::restore_under_pointer, cga::save_under_pointer,
};

namespace cga {

namespace {
constexpr std::uint16_t SET_MODE_06 = 0x0006;
constexpr std::uint16_t SET_MODE_03 = 0x0003;
}  // namespace

void enter_graphics(Engine& e) {
  bios_video(e.machine, Registers{.ax = SET_MODE_06});
  e.display.pointer_shown = 0;
  for (int y = 0; y < SCREEN_ROWS; ++y) e.display.row_offsets[y] = row_offset(y);
}

void leave_graphics(Engine& e) {
  bios_video(e.machine, Registers{.ax = SET_MODE_03});
  e.display.pointer_shown = 0;
}

}  // namespace cga
}  // namespace vorn2
