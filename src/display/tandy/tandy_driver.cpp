#include "core/display_state.h"
#include "display/graphics_mode.h"
#include "display/tandy/tandy_layout.h"
#include "display/tandy/tandy_operations.h"

namespace vorn2 {

namespace {
constexpr std::uint8_t MODE_09 = 0x09;  // 320 x 200, sixteen colours
constexpr std::uint8_t MODE_03 = 0x03;  // 80 x 25 colour text
}  // namespace

// The BIOS switches the modes; the pictures, text and pointer are the Tandy's
// own, four bits a pixel.
const DisplayDriver TANDY_DRIVER{
    enter_bios_graphics<MODE_09, tandy::row_offset>,
    leave_to_bios_text<MODE_03>,
    tandy::show_picture_rect,
    tandy::draw_glyph,
    tandy::show_scene,
    tandy::prepare_scene,
    tandy::prepare_full_screen,
    tandy::show_full_screen,
    tandy::clear_text_window,
    tandy::draw_pointer,
    tandy::restore_under_pointer,
    tandy::save_under_pointer,
};

}  // namespace vorn2
