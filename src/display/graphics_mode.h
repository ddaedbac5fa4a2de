#pragma once
#include <cstdint>

#include "core/engine.h"

namespace vorn2 {

// A graphics mode's layout: the display offset of the first byte of logical
// row y.
using RowOffset = std::uint16_t (*)(int y);

// INT 10h AH=00h: the BIOS sets video mode `mode`.
void set_video_mode(Engine& e, std::uint8_t mode);

// How every enter_graphics ends, once the card is in its graphics mode: the
// pointer is gone with the mode change and `row_offsets` takes the mode's
// layout.
void graphics_entered(Engine& e, RowOffset row_offset);

// How every leave_graphics ends, once the card is in a text mode.
inline void graphics_left(Engine& e) { e.display.pointer_shown = 0; }

// The mode switches of a card that the BIOS alone switches: into graphics
// mode GRAPHICS, laid out by ROW_OFFSET, and back into text mode TEXT.
template <std::uint8_t GRAPHICS, RowOffset ROW_OFFSET>
void enter_bios_graphics(Engine& e) {
  set_video_mode(e, GRAPHICS);
  graphics_entered(e, ROW_OFFSET);
}

template <std::uint8_t TEXT>
void leave_to_bios_text(Engine& e) {
  set_video_mode(e, TEXT);
  graphics_left(e);
}

}  // namespace vorn2
