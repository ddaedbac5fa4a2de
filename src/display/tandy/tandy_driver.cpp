#include <cstdint>

#include "core/display_state.h"
#include "display/graphics_mode.h"
#include "display/one_plane_pointer.h"
#include "display/screen_rows.h"
#include "display/tandy/tandy_layout.h"
#include "display/tandy/tandy_operations.h"
#include "display/text_window.h"

namespace vorn2 {

namespace {
constexpr std::uint8_t MODE_09 = 0x09;  // 320 x 200, sixteen colours
constexpr std::uint8_t MODE_03 = 0x03;  // 80 x 25 colour text

constexpr PointerImage TANDY_POINTER{tandy::GROUP_BYTES, TANDY_POINTER_SHAPE, TANDY_POINTER_MASK};
static_assert(TANDY_POINTER.row_bytes % 2 == 0, "a pointer row is whole pairs");

}  // namespace

// The BIOS switches the modes; the pointer and the text window are those of
// every card with one plane, four bytes a cell row.
const DisplayDriver TANDY_DRIVER{
    enter_bios_graphics<MODE_09, tandy::row_offset>,
    leave_to_bios_text<MODE_03>,
    tandy::show_picture_rect,
    tandy::draw_glyph,
    on_scene<tandy::show>,
    on_scene<tandy::prepare>,
    on_full_screen<tandy::prepare>,
    on_full_screen<tandy::show>,
    clear_one_plane_text_window<tandy::GROUP_BYTES>,
    one_plane::draw_pointer<TANDY_POINTER>,
    one_plane::restore_under_pointer<TANDY_POINTER>,
    one_plane::save_under_pointer<TANDY_POINTER>,
};

}  // namespace vorn2
