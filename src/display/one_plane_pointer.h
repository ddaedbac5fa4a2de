#pragma once
#include <cstddef>
#include <cstdint>

#include "display/pointer_cell.h"
#include "platform/memory.h"

// The pointer operations of the cards with one plane (the CGA, the Hercules
// card, the Tandy): the save area holds the cell's bytes in order, row r's at
// r * row_bytes.
namespace vorn2::one_plane {

template <const PointerImage& IMAGE>
void save_under_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  for (int i = 0; i < IMAGE.cell_bytes(); ++i) {
    e.display.pointer_save_area[static_cast<std::size_t>(i)] =
        memory_read8(e.machine, e.display.display_segment, pointer_cell_byte(e, IMAGE, i));
  }
}

template <const PointerImage& IMAGE>
void restore_under_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  for (int i = 0; i < IMAGE.cell_bytes(); ++i) {
    memory_write8(e.machine, e.display.display_segment, pointer_cell_byte(e, IMAGE, i),
                  e.display.pointer_save_area[static_cast<std::size_t>(i)]);
  }
}

template <const PointerImage& IMAGE>
void draw_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  for (int i = 0; i < IMAGE.cell_bytes(); ++i) {
    memory_write8(e.machine, e.display.display_segment, pointer_cell_byte(e, IMAGE, i),
                  pointer_over(IMAGE, e.display.pointer_save_area[static_cast<std::size_t>(i)], i));
  }
}

}  // namespace vorn2::one_plane
