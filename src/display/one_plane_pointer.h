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
  read_pointer_pairs(
      e, IMAGE, [&](int i, std::uint8_t byte) { e.display.pointer_save_area[static_cast<std::size_t>(i)] = byte; });
}

template <const PointerImage& IMAGE>
void restore_under_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  write_pointer_pairs(e, IMAGE, [&](int i) { return e.display.pointer_save_area[static_cast<std::size_t>(i)]; });
}

template <const PointerImage& IMAGE>
void draw_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  write_pointer_pairs(e, IMAGE, [&](int i) {
    return pointer_over(IMAGE, e.display.pointer_save_area[static_cast<std::size_t>(i)], i);
  });
}

}  // namespace vorn2::one_plane
