#include "display/display_driver.h"
#include "display/tandy/tandy_layout.h"
#include "display/tandy/tandy_operations.h"
#include "platform/bios.h"

namespace vorn2 {

const DisplayDriver TANDY_DRIVER{
    tandy::enter_graphics,    tandy::leave_graphics, tandy::show_picture_rect,     tandy::draw_glyph,
    tandy::show_scene,        tandy::prepare_scene,  tandy::prepare_full_screen,   tandy::show_full_screen,
    tandy::clear_text_window, tandy::draw_pointer,   tandy::restore_under_pointer, tandy::save_under_pointer,
};

namespace tandy {

namespace {
constexpr std::uint16_t SET_MODE_09 = 0x0009;
constexpr std::uint16_t SET_MODE_03 = 0x0003;
}  // namespace

void enter_graphics(Engine& e) {
  bios_video(e.machine, Registers{.ax = SET_MODE_09});
  e.display.pointer_shown = 0;
  for (int y = 0; y < SCREEN_ROWS; ++y) e.display.row_offsets[y] = row_offset(y);
}

void leave_graphics(Engine& e) {
  bios_video(e.machine, Registers{.ax = SET_MODE_03});
  e.display.pointer_shown = 0;
}

}  // namespace tandy
}  // namespace vorn2
