#pragma once
#include "core/text_state.h"

namespace vorn2 {

// The cursor step after every glyph: one column on; past column 39 to column
// 0 of the next row, and never below row 24 (the text does not scroll).
void advance_text_cursor(TextState& t);

}  // namespace vorn2
