#include "display/text_window.h"

#include <array>
#include <cstdint>

#include "display/screen.h"
#include "platform/memory.h"

namespace vorn2 {

// The cell columns of a row lie side by side on the display: each row is one
// block move of zeros, the same bytes as word by word.
void zero_text_window(Engine& e, int group_bytes) {
  static constexpr std::array<std::uint8_t, 4 * CELL_COLUMNS> ZEROS{};
  constexpr int FIRST_COLUMN = TEXT_WINDOW_FIRST_X / CELL_SIZE;
  const auto bytes = static_cast<std::size_t>(group_bytes * (TEXT_WINDOW_END_X / CELL_SIZE - FIRST_COLUMN));
  for (int row = TEXT_WINDOW_FIRST_ROW; row < TEXT_WINDOW_END_ROW; ++row) {
    const int start = e.display.row_offsets[static_cast<std::size_t>(row)] + group_bytes * FIRST_COLUMN;
    memory_copy_in(e.machine, e.display.display_segment, static_cast<std::uint16_t>(start), ZEROS.data(), bytes);
  }
}

}  // namespace vorn2
