#include "display/cga/cga_layout.h"
#include "display/display_driver.h"
#include "display/pc1512/pc1512_operations.h"
#include "display/pc1512/pc1512_registers.h"
#include "platform/bios.h"

namespace vorn2 {

const DisplayDriver PC1512_DRIVER{
    pc1512::enter_graphics,    pc1512::leave_graphics, pc1512::show_picture_rect,     pc1512::draw_glyph,
    pc1512::show_scene,        pc1512::prepare_scene,  pc1512::prepare_full_screen,   pc1512::show_full_screen,
    pc1512::clear_text_window, pc1512::draw_pointer,   pc1512::restore_under_pointer, pc1512::save_under_pointer,
};

namespace pc1512 {

namespace {
constexpr std::uint16_t SET_MODE_06 = 0x0006;
constexpr std::uint16_t SET_MODE_02 = 0x0002;
constexpr std::uint16_t SYSTEM_FUNCTION_0B = 0x0B00;
constexpr std::uint16_t SYSTEM_FUNCTION_0B_BX = 0x0007;
// In the 640 x 200 mode the colour select chooses the planes that are shown:
// all four.
constexpr std::uint8_t SHOW_ALL_PLANES = 0x0F;
}  // namespace

void enter_graphics(Engine& e) {
  bios_video(e.machine, Registers{.ax = SET_MODE_06});
  port_out(e.machine, COLOUR_SELECT_PORT, SHOW_ALL_PLANES);
  e.display.pointer_shown = 0;
  for (int y = 0; y < SCREEN_ROWS; ++y) e.display.row_offsets[y] = cga::row_offset(y);
}

void leave_graphics(Engine& e) {
  bios_system(e.machine, Registers{.ax = SYSTEM_FUNCTION_0B, .bx = SYSTEM_FUNCTION_0B_BX});
  bios_video(e.machine, Registers{.ax = SET_MODE_02});
  e.display.pointer_shown = 0;
}

}  // namespace pc1512
}  // namespace vorn2
