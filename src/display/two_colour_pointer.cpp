#include "display/pointer_cell.h"
#include "display/two_colour.h"

namespace vorn2::two_colour {

// One plane: the save area holds the cell's 16 bytes, row r's two at 2r.

void save_under_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  for (int i = 0; i < POINTER_CELL_BYTES; ++i) {
    e.display.pointer_save_area[static_cast<std::size_t>(i)] =
        memory_read8(e.machine, e.display.display_segment, pointer_cell_byte(e, i));
  }
}

void restore_under_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  for (int i = 0; i < POINTER_CELL_BYTES; ++i) {
    memory_write8(e.machine, e.display.display_segment, pointer_cell_byte(e, i),
                  e.display.pointer_save_area[static_cast<std::size_t>(i)]);
  }
}

// Shape pixels lit, the other masked pixels dark.
void draw_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  for (int i = 0; i < POINTER_CELL_BYTES; ++i) {
    memory_write8(e.machine, e.display.display_segment, pointer_cell_byte(e, i),
                  pointer_over(e.display.pointer_save_area[static_cast<std::size_t>(i)], i));
  }
}

}  // namespace vorn2::two_colour
