#include "core/display_state.h"
#include "display/graphics_mode.h"
#include "display/one_plane_pointer.h"
#include "display/screen_rows.h"
#include "display/text_window.h"
#include "display/two_banks.h"
#include "display/two_colour.h"

namespace vorn2 {

namespace {
constexpr std::uint8_t MODE_06 = 0x06;  // 640 x 200, two colours
constexpr std::uint8_t MODE_03 = 0x03;  // 80 x 25 colour text
}  // namespace

// The BIOS switches the modes; screen_copy_block holds the display's two banks
// packed.

const DisplayDriver CGA_DRIVER{
    enter_bios_graphics<MODE_06, two_bank_row_offset>,
    leave_to_bios_text<MODE_03>,
    two_colour::show_picture_rect,
    two_colour::draw_glyph,
    on_scene<two_colour::show<RowsInBanks>>,
    on_scene<two_colour::prepare<RowsInBanks>>,
    on_full_screen<two_colour::prepare<RowsInBanks>>,
    on_full_screen<two_colour::show<RowsInBanks>>,
    clear_one_plane_text_window<WIDE_GROUP_BYTES>,
    one_plane::draw_pointer<WIDE_POINTER>,
    one_plane::restore_under_pointer<WIDE_POINTER>,
    one_plane::save_under_pointer<WIDE_POINTER>,
};

}  // namespace vorn2
