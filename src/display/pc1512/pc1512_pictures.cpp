/*
 * Converts the picture block into four plane bitmaps and puts them on the display, either group by
 * group for a rectangle or through screen_copy_block. The prepare functions fill that block
 * without writing to the display, and the show functions later send it out plane by plane. Each
 * show needs the matching prepare before it, because the place of every plane and bank in the copy
 * depends on the bank size.
 */
#include <array>

#include "display/cga/cga_layout.h"
#include "display/display_words.h"
#include "display/pair_groups.h"
#include "display/pc1512/pc1512_operations.h"
#include "display/pc1512/pc1512_registers.h"
#include "display/picture_area.h"
#include "display/pointer_kept.h"
#include "display/screen.h"

namespace vorn2::pc1512 {

namespace {

using cga::BYTES_PER_ROW;
using cga::ODD_BANK;

constexpr std::size_t SCENE_BANK_BYTES = std::size_t{BYTES_PER_ROW} * SCENE_ROWS / 2;   // 5760
constexpr std::size_t FULL_BANK_BYTES = std::size_t{BYTES_PER_ROW} * SCREEN_ROWS / 2;   // 8000
// Differs from DISPLAY_SHOWN only in bit 3, the video enable bit of the CGA mode control register.
constexpr std::uint8_t DISPLAY_BLANKED = 0x13;
constexpr std::uint8_t DISPLAY_SHOWN = 0x1B;

// screen_copy_block holds plane 3 first, then planes 2, 1 and 0; each plane is
// its two banks, even rows then odd rows, bank_bytes each.
std::size_t plane_base(int plane, std::size_t bank_bytes) {
  // With 5760-byte banks plane 3 starts at 0, plane 2 at 11520 and plane 0 at 34560.
  return static_cast<std::size_t>(PLANE_COUNT - 1 - plane) * 2 * bank_bytes;
}

void prepare(Engine& e, int rows, std::size_t bank_bytes) {
  std::uint8_t* copy = screen_copy_bytes(e, PLANE_COUNT * 2 * bank_bytes);
  if (!copy) return;
  const PictureArea area = picture_area(e, 0, 0, SCREEN_WIDTH, static_cast<std::uint16_t>(rows));
  const std::array<std::uint8_t*, PLANE_COUNT> plane{copy + plane_base(0, bank_bytes), copy + plane_base(1, bank_bytes),
                                                     copy + plane_base(2, bank_bytes), copy + plane_base(3, bank_bytes)};
  // Taken by value: the byte stores cannot alias them.
  convert_plane_area(e.display, area, [plane, bank_bytes](int row, int strip, PlaneWords words) {
    // Two bytes per strip inside a row of the chosen bank: row 5, strip 3 of the scene lands at
    // 5760 + 160 + 6 = 5926.
    const std::size_t at = (row % 2 == 1 ? bank_bytes : 0) + std::size_t{BYTES_PER_ROW} * (row / 2) + 2 * strip;
    for (int p = 0; p < PLANE_COUNT; ++p) put_byte_pair(plane[p] + at, plane_word(words, p));
  });
}

// For plane 3, 2, 1, 0: its write mask, then its two banks.
void copy_planes(Engine& e, const std::uint8_t* copy, std::size_t bank_bytes) {
  for (int p = PLANE_COUNT - 1; p >= 0; --p) {
    const std::uint8_t* plane = copy + plane_base(p, bank_bytes);
    // All planes share the same display addresses, so the mask must select this plane before its
    // banks are copied.
    set_write_planes(e, static_cast<std::uint8_t>(1 << p));
    memory_copy_in(e.machine, e.display.display_segment, 0, plane, bank_bytes);
    memory_copy_in(e.machine, e.display.display_segment, ODD_BANK, plane + bank_bytes, bank_bytes);
  }
}

}  // namespace

void show_picture_rect(Engine& e, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height) {
  PointerKept kept(e);
  const PictureArea area = picture_area(e, x, y, width, height);
  convert_plane_area(e.display, area, [&](int row, int strip, PlaneWords words) {
    const std::uint16_t at = group_offset(e, row, strip);
    for (int p = PLANE_COUNT - 1; p >= 0; --p) {
      // The four words go to one offset, so without a new mask before each write they would
      // overwrite one another.
      set_write_planes(e, static_cast<std::uint8_t>(1 << p));
      write_byte_pair(e, at, plane_word(words, p));
    }
  });
}

void prepare_scene(Engine& e) { prepare(e, SCENE_ROWS, SCENE_BANK_BYTES); }
void prepare_full_screen(Engine& e) { prepare(e, SCREEN_ROWS, FULL_BANK_BYTES); }

void show_scene(Engine& e) {
  PointerKept kept(e);
  const std::uint8_t* copy = screen_copy_bytes(e, PLANE_COUNT * 2 * SCENE_BANK_BYTES);
  if (copy) copy_planes(e, copy, SCENE_BANK_BYTES);
}

// The whole screen is copied with the display blanked.
void show_full_screen(Engine& e) {
  PointerKept kept(e);
  const std::uint8_t* copy = screen_copy_bytes(e, PLANE_COUNT * 2 * FULL_BANK_BYTES);
  // Leaving before the blanking means that a copy block that is too small cannot leave the display
  // dark.
  if (!copy) return;
  port_out(e.machine, MODE_CONTROL_PORT, DISPLAY_BLANKED);
  copy_planes(e, copy, FULL_BANK_BYTES);
  port_out(e.machine, MODE_CONTROL_PORT, DISPLAY_SHOWN);
}

}  // namespace vorn2::pc1512
