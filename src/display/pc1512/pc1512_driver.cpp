#include "core/display_state.h"
#include "display/graphics_mode.h"
#include "display/planar_cells.h"
#include "display/planar_pictures.h"
#include "display/screen_rows.h"
#include "display/two_banks.h"
#include "platform/bios.h"
#include "platform/ports.h"

namespace vorn2 {

namespace pc1512 {
namespace {

constexpr std::uint8_t MODE_06 = 0x06;  // 640 x 200; the machine gives it sixteen colours
constexpr std::uint8_t MODE_02 = 0x02;  // 80 x 25 text
constexpr std::uint16_t SYSTEM_FUNCTION_0B = 0x0B00;
constexpr std::uint16_t SYSTEM_FUNCTION_0B_BX = 0x0007;

// The machine's registers beside the CGA ones, written with plain byte outputs.
constexpr std::uint16_t MODE_CONTROL_PORT = 0x3D8;
constexpr std::uint16_t COLOUR_SELECT_PORT = 0x3D9;
constexpr std::uint16_t PLANE_WRITE_MASK_PORT = 0x3DD;
constexpr std::uint16_t PLANE_READ_SELECT_PORT = 0x3DE;
// In the 640 x 200 mode the colour select chooses the planes that are shown:
// all four.
constexpr std::uint8_t SHOW_ALL_PLANES = 0x0F;
constexpr std::uint8_t DISPLAY_BLANKED = 0x13;
constexpr std::uint8_t DISPLAY_SHOWN = 0x1B;

// The planes through the plane write mask and read select; each plane in the
// CGA's two banks.
struct Pc1512Card {
  static void write_planes(Engine& e, std::uint8_t planes) { port_out(e.machine, PLANE_WRITE_MASK_PORT, planes); }
  static void read_plane(Engine& e, std::uint8_t plane) { port_out(e.machine, PLANE_READ_SELECT_PORT, plane); }
  using Copy = RowsInBanks;
};

void enter_graphics(Engine& e) {
  set_video_mode(e, MODE_06);
  port_out(e.machine, COLOUR_SELECT_PORT, SHOW_ALL_PLANES);
  graphics_entered(e, two_bank_row_offset);
}

void leave_graphics(Engine& e) {
  bios_system(e.machine, Registers{.ax = SYSTEM_FUNCTION_0B, .bx = SYSTEM_FUNCTION_0B_BX});
  set_video_mode(e, MODE_02);
  graphics_left(e);
}

// The whole screen is copied with the display blanked.
void show_full_screen(Engine& e) {
  PointerKept kept(e);
  const std::uint8_t* copy = planar::planes_copy(e, SCREEN_ROWS);
  if (!copy) return;
  port_out(e.machine, MODE_CONTROL_PORT, DISPLAY_BLANKED);
  planar::copy_planes<Pc1512Card>(e, copy, SCREEN_ROWS);
  port_out(e.machine, MODE_CONTROL_PORT, DISPLAY_SHOWN);
}

}  // namespace
}  // namespace pc1512

using pc1512::Pc1512Card;

const DisplayDriver PC1512_DRIVER{
    pc1512::enter_graphics,
    pc1512::leave_graphics,
    planar::show_picture_rect<Pc1512Card>,
    planar::draw_glyph<Pc1512Card>,
    on_scene<planar::show<Pc1512Card>>,
    on_scene<planar::prepare<Pc1512Card>>,
    on_full_screen<planar::prepare<Pc1512Card>>,
    pc1512::show_full_screen,
    planar::clear_text_window<Pc1512Card>,
    planar::draw_pointer<Pc1512Card>,
    planar::restore_under_pointer<Pc1512Card>,
    planar::save_under_pointer<Pc1512Card>,
};

}  // namespace vorn2
