/*
 * Updates the cursor in place; from row 24, column 39 it returns to column 0 of row 24, so later
 * glyphs overwrite that line.
 */
#include "display/text_advance.h"

#include "display/screen.h"

namespace vorn2 {

void advance_text_cursor(TextState& t) {
  t.text_column = static_cast<std::int16_t>(t.text_column + 1);
  if (t.text_column != CELL_COLUMNS) return;
  t.text_column = 0;
  t.text_row = static_cast<std::int16_t>(t.text_row + 1);
  if (t.text_row == CELL_ROWS) t.text_row = CELL_ROWS - 1;
}

}  // namespace vorn2
