#include <array>

#include "display/font.h"
#include "display/pointer_kept.h"
#include "display/screen.h"
#include "display/tandy/tandy_layout.h"
#include "display/tandy/tandy_operations.h"
#include "display/text_advance.h"
#include "platform/memory.h"

namespace vorn2::tandy {

namespace {

// A font row as 8 pixels of 4 bits: `colour` where the font bit is set, 0
// where it is not, the left pixel in the high nibble.
std::array<std::uint8_t, GROUP_BYTES> expand_glyph_row(std::uint8_t row, std::uint8_t colour) {
  std::array<std::uint8_t, GROUP_BYTES> bytes{};
  for (int i = 0; i < GROUP_BYTES; ++i) {
    const int left = (row >> (7 - 2 * i)) & 1;
    const int right = (row >> (6 - 2 * i)) & 1;
    bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((left ? colour << 4 : 0) | (right ? colour : 0));
  }
  return bytes;
}

}  // namespace

void draw_glyph(Engine& e, std::uint16_t glyph) {
  PointerKept kept(e);
  TextState& t = e.text;
  if (glyph < FONT_GLYPH_COUNT && cell_on_screen(t.text_row, t.text_column)) {
    // A pixel holds a colour of 4 bits.
    const auto colour = static_cast<std::uint8_t>(t.text_colour & 0x0F);
    for (int k = 0; k < CELL_SIZE; ++k) {
      const auto bytes = expand_glyph_row(FONT[static_cast<std::size_t>(CELL_SIZE * glyph + k)], colour);
      memory_copy_in(e.machine, e.display.display_segment, group_offset(e, CELL_SIZE * t.text_row + k, t.text_column),
                     bytes.data(), GROUP_BYTES);
    }
  }
  advance_text_cursor(t);
}

}  // namespace vorn2::tandy
