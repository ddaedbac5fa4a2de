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
// lit cell: each cell row is the background word exclusive-ored with the
// glyph row, stored once.
void draw_glyph(Engine& e, std::uint16_t glyph) {
  PointerKept kept(e);
  TextState& t = e.text;
  if (glyph < FONT_GLYPH_COUNT && cell_on_screen(t.text_row, t.text_column)) {
    const std::uint16_t background = t.text_colour == LIT_TEXT_COLOUR ? 0x0000 : 0xFFFF;
    for (int k = 0; k < CELL_SIZE; ++k) {
      const std::uint16_t row = expand_glyph_row(FONT[static_cast<std::size_t>(CELL_SIZE * glyph + k)]);
      write_display_word(e, group_offset(e, CELL_SIZE * t.text_row + k, t.text_column),
                         static_cast<std::uint16_t>(background ^ row));
    }
  }
  advance_text_cursor(t);
}

}  // namespace vorn2::two_colour
