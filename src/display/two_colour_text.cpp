#include "display/display_words.h"
#include "display/font.h"
#include "display/glyph_expand.h"
#include "display/pointer_kept.h"
#include "display/screen.h"
#include "display/text_advance.h"
#include "display/two_colour.h"

namespace vorn2::two_colour {

namespace {
constexpr std::int16_t LIT_TEXT_COLOUR = 15;
}  // namespace

// Text in colour 15 is lit on a dark cell, text in any other colour dark on a
// lit cell: the cell row takes the background word, then the glyph row is
// exclusive-ored into it.
void draw_glyph(Engine& e, std::uint16_t glyph) {
  PointerKept kept(e);
  TextState& t = e.text;
  if (glyph < FONT_GLYPH_COUNT && cell_on_screen(t.text_row, t.text_column)) {
    const std::uint16_t background = t.text_colour == LIT_TEXT_COLOUR ? 0x0000 : 0xFFFF;
    for (int k = 0; k < CELL_SIZE; ++k) {
      const std::uint16_t at = group_offset(e, CELL_SIZE * t.text_row + k, t.text_column);
      write_display_word(e, at, background);
      const std::uint16_t row = expand_glyph_row(FONT[static_cast<std::size_t>(CELL_SIZE * glyph + k)]);
      write_display_word(e, at, static_cast<std::uint16_t>(read_display_word(e, at) ^ row));
    }
  }
  advance_text_cursor(t);
}

}  // namespace vorn2::two_colour
