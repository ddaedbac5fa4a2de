/*
 * Sets BIOS video modes and records the row layout that drawing relies on.
 */
#include "display/graphics_mode.h"

#include "platform/bios.h"

namespace vorn2 {

// The 8-bit mode leaves AH zero, which selects the set-mode function.
void set_video_mode(Engine& e, std::uint8_t mode) { bios_video(e.machine, Registers{.ax = mode}); }

void graphics_entered(Engine& e, RowOffset row_offset) {
  e.display.pointer_shown = 0;
  for (int y = 0; y < SCREEN_ROWS; ++y) e.display.row_offsets[static_cast<std::size_t>(y)] = row_offset(y);
}

}  // namespace vorn2
