/*
 * Blanks the text window directly in display memory, finding each row through row_offsets so that
 * one loop serves every bank layout.
 */
#include "display/text_window.h"

#include <cstdint>

#include "display/screen.h"
#include "platform/memory.h"

namespace vorn2 {

void zero_text_window(Engine& e, int group_bytes) {
  for (int row = TEXT_WINDOW_FIRST_ROW; row < TEXT_WINDOW_END_ROW; ++row) {
    for (int column = TEXT_WINDOW_FIRST_X / CELL_SIZE; column < TEXT_WINDOW_END_X / CELL_SIZE; ++column) {
      const int group = e.display.row_offsets[static_cast<std::size_t>(row)] + group_bytes * column;
      // Words cover two bytes, so a group of 4 takes writes at 0 and 2; group_bytes must be even.
      for (int word = 0; word < group_bytes; word += 2) {
        memory_write16(e.machine, e.display.display_segment, static_cast<std::uint16_t>(group + word), 0);
      }
    }
  }
}

}  // namespace vorn2
