#include "core/display_state.h"
#include "display/display_driver.h"
#include "display/graphics_mode.h"
#include "display/planar_cells.h"
#include "display/planar_pictures.h"
#include "display/screen_rows.h"
#include "platform/bios.h"

namespace vorn2 {

namespace ega {
namespace {

constexpr std::uint8_t MODE_0E = 0x0E;  // 640 x 200, sixteen colours
constexpr std::uint8_t MODE_03 = 0x03;  // 80 x 25 colour text
constexpr std::uint16_t SET_CURSOR_SHAPE = 0x0100;
constexpr std::uint16_t CURSOR_LINES_6_TO_7 = 0x0607;
constexpr std::uint8_t INITIAL_VIDEO_MODE_BITS = 0x30;

constexpr std::uint16_t SEQUENCER_PORT = 0x3C4;
constexpr std::uint16_t GRAPHICS_PORT = 0x3CE;
constexpr std::uint16_t MAP_MASK_INDEX = 0x02;
constexpr std::uint16_t READ_MAP_INDEX = 0x04;

// The planes through the sequencer map mask and the graphics controller's read
// map select; display rows follow each other, 80 bytes apart.
struct EgaCard {
  static void write_planes(Engine& e, std::uint8_t planes) {
    write_port_pair(e, SEQUENCER_PORT, static_cast<std::uint16_t>(planes << 8 | MAP_MASK_INDEX));
  }
  static void read_plane(Engine& e, std::uint8_t plane) {
    write_port_pair(e, GRAPHICS_PORT, static_cast<std::uint16_t>(plane << 8 | READ_MAP_INDEX));
  }
  using Copy = RowsInOrder;
};

std::uint16_t row_offset(int y) { return static_cast<std::uint16_t>(WIDE_ROW_BYTES * y); }

// Before each mode set, bits 4 and 5 of the equipment byte (the initial video
// mode) are cleared: 00 there stands for a card with a BIOS of its own, which
// the EGA is. Nothing else in the program reads them.
void clear_initial_video_mode(Engine& e) {
  const std::uint8_t equipment = bios_read_equipment_byte(e.machine);
  bios_write_equipment_byte(e.machine, static_cast<std::uint8_t>(equipment & ~INITIAL_VIDEO_MODE_BITS));
}

void enter_graphics(Engine& e) {
  clear_initial_video_mode(e);
  set_video_mode(e, MODE_0E);
  graphics_entered(e, row_offset);
}

void leave_graphics(Engine& e) {
  clear_initial_video_mode(e);
  set_video_mode(e, MODE_03);
  bios_video(e.machine, Registers{.ax = SET_CURSOR_SHAPE, .cx = CURSOR_LINES_6_TO_7});
  graphics_left(e);
}

}  // namespace
}  // namespace ega

using ega::EgaCard;

const DisplayDriver EGA_DRIVER{
    ega::enter_graphics,
    ega::leave_graphics,
    planar::show_picture_rect<EgaCard>,
    planar::draw_glyph<EgaCard>,
    on_scene<planar::show<EgaCard>>,
    on_scene<planar::prepare<EgaCard>>,
    on_full_screen<planar::prepare<EgaCard>>,
    on_full_screen<planar::show<EgaCard>>,
    planar::clear_text_window<EgaCard>,
    planar::draw_pointer<EgaCard>,
    planar::restore_under_pointer<EgaCard>,
    planar::save_under_pointer<EgaCard>,
};

}  // namespace vorn2
