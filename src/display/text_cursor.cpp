/*
 * Sets where and in what colour text goes, then draws strings glyph by glyph through e.text, the
 * state that draw_glyph reads and moves on.
 */
#include "display/text_cursor.h"

#include "core/engine.h"
#include "display/display_driver.h"
#include "display/font.h"

namespace vorn2 {

void set_text_cursor(Engine& e, std::int16_t row, std::int16_t column) {
  e.text.text_row = row;
  e.text.text_column = column;
}

// The new line is counted from line_row and line_column, which set_text_cursor leaves untouched,
// not from where the last glyph ended.
void text_new_line(Engine& e) {
  TextState& t = e.text;
  t.line_row = static_cast<std::int16_t>(t.line_row + 1);
  t.text_row = t.line_row;
  t.text_column = t.line_column;
}

// An index outside the map leaves the colour as it was.
void set_text_colour(Engine& e, int index) {
  if (index < 0 || index >= static_cast<int>(TEXT_COLOUR_MAP.size())) return;
  e.text.text_colour = TEXT_COLOUR_MAP[static_cast<std::size_t>(index)];
}

void print_string(Engine& e, std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b == 0) return;
    draw_glyph(e, static_cast<std::uint16_t>(b - FONT_FIRST_CODE));
  }
}

}  // namespace vorn2
