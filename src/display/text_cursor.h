#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace vorn2 {

struct Engine;

// Text colour index to colour number.
inline constexpr std::array<std::int16_t, 16> TEXT_COLOUR_MAP{0, 15, 2, 15, 12, 5, 6, 7, 8, 15, 10, 11, 12, 13, 14, 15};

void set_text_cursor(Engine& e, std::int16_t row, std::int16_t column);
void text_new_line(Engine& e);
void set_text_colour(Engine& e, int index);
// Draws each byte of the program's own string as a glyph (byte - 32).
void print_string(Engine& e, std::string_view text);

}  // namespace vorn2
