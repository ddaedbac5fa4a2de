/*
 * Saves, restores and draws the pointer's cell across the four planes. Saving fills
 * pointer_save_area from the display; restoring writes those bytes back, and drawing merges the
 * pointer into them without reading the display. A save at the current position must therefore
 * come before either.
 */
#include "display/ega/ega_operations.h"
#include "display/ega/ega_registers.h"
#include "display/pair_groups.h"
#include "display/pointer_cell.h"

namespace vorn2::ega {

namespace {

// Writes byte_for(plane, i) to every byte i of the cell in each plane, plane 3 first.
template <typename ByteFor>
void write_cell(Engine& e, ByteFor byte_for) {
  for (int p = PLANE_COUNT - 1; p >= 0; --p) {
    set_map_mask(e, static_cast<std::uint8_t>(1 << p));
    for (int i = 0; i < POINTER_CELL_BYTES; ++i) {
      memory_write8(e.machine, e.display.display_segment, pointer_cell_byte(e, i), byte_for(p, i));
    }
  }
}

std::uint8_t saved_byte(const Engine& e, int p, int i) {
  // Planes are kept in ascending order here, plane p from POINTER_CELL_BYTES * p.
  return e.display.pointer_save_area[static_cast<std::size_t>(POINTER_CELL_BYTES * p + i)];
}

}  // namespace

void save_under_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  for (int p = PLANE_COUNT - 1; p >= 0; --p) {
    // The read map takes a plane number, unlike the map mask, which takes one bit per plane.
    set_read_map(e, static_cast<std::uint8_t>(p));
    for (int i = 0; i < POINTER_CELL_BYTES; ++i) {
      e.display.pointer_save_area[static_cast<std::size_t>(POINTER_CELL_BYTES * p + i)] =
          memory_read8(e.machine, e.display.display_segment, pointer_cell_byte(e, i));
    }
  }
}

void restore_under_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  write_cell(e, [&](int p, int i) { return saved_byte(e, p, i); });
}

void draw_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  // The last argument is false for plane 0 and true for planes 1 to 3.
  write_cell(e, [&](int p, int i) { return pointer_over(saved_byte(e, p, i), i, p != 0); });
}

}  // namespace vorn2::ega
