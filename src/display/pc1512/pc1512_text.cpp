/*
 * Draws glyphs and clears the text window directly in display memory, with the write mask deciding
 * which planes a word reaches. A glyph is drawn at the cursor in the text state, which then
 * advances.
 */
#include "display/display_words.h"
#include "display/font.h"
#include "display/glyph_expand.h"
#include "display/pc1512/pc1512_operations.h"
#include "display/pc1512/pc1512_registers.h"
#include "display/pointer_kept.h"
#include "display/screen.h"
#include "display/text_advance.h"

namespace vorn2::pc1512 {

void draw_glyph(Engine& e, std::uint16_t glyph) {
  PointerKept kept(e);
  TextState& t = e.text;
  // A glyph or cell out of range draws nothing, yet the cursor below still advances.
  if (glyph < FONT_GLYPH_COUNT && cell_on_screen(t.text_row, t.text_column)) {
    // The write mask takes the colour's low byte: its bit k puts the glyph into plane k.
    const auto colour = static_cast<std::uint8_t>(t.text_colour & 0xFF);
    for (int k = 0; k < CELL_SIZE; ++k) {
      const std::uint16_t at = group_offset(e, CELL_SIZE * t.text_row + k, t.text_column);
      // Zeroing all planes first removes old pixels from planes the colour lacks: colour 14 then
      // writes planes 1 to 3 and leaves plane 0 clear.
      set_write_planes(e, ALL_PLANES);
      write_display_word(e, at, 0);
      set_write_planes(e, colour);
      write_display_word(e, at, expand_glyph_row(FONT[static_cast<std::size_t>(CELL_SIZE * glyph + k)]));
    }
  }
  advance_text_cursor(t);
}

void clear_text_window(Engine& e) {
  PointerKept kept(e);
  set_write_planes(e, ALL_PLANES);
  for (int row = TEXT_WINDOW_FIRST_ROW; row < TEXT_WINDOW_END_ROW; ++row) {
    // The bounds are pixels, so the columns run from 10 to 38.
    for (int column = TEXT_WINDOW_FIRST_X / CELL_SIZE; column < TEXT_WINDOW_END_X / CELL_SIZE; ++column) {
      write_display_word(e, group_offset(e, row, column), 0);
    }
  }
}

}  // namespace vorn2::pc1512
