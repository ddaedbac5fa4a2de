#pragma once
#include <cstdint>

#include "core/text_state.h"

namespace vorn2 {

struct Engine;

inline constexpr std::uint8_t CODE_NEW_LINE = 13;
inline constexpr std::uint8_t CODE_COLOUR = 27;
inline constexpr std::uint8_t CODE_POSITION = 31;
inline constexpr std::uint8_t CODE_END = 127;
inline constexpr int COMMON_TEXT_MAX = 2000;
inline constexpr int CHAPTER_TEXT_MAX = 6000;
inline constexpr int TEXT_BLOCK_BYTES = 8000;
inline constexpr int PROMPT_MESSAGE = 11;

// Prints the message at `offset` of text_block up to its end code. A message
// also ends at the end of the block, and at a control code whose parameter
// bytes would lie beyond it. Bytes outside the data's limits draw nothing: a
// glyph code outside 32..230 takes a cell and draws nothing in it, a colour
// byte outside the two ranges leaves the colour, a position outside the grid
// is kept and nothing is drawn in the cells off the screen.
void print_text(Engine& e, std::uint16_t offset);
// Message n (1..122) in colour index 15; 0, other numbers, and 11 outside the
// prompts do nothing.
void show_message(Engine& e, int n);
// The byte at `offset` of text_block; CODE_END beyond the block.
std::uint8_t text_byte(Engine& e, std::uint16_t offset);
void load_common_texts(Engine& e);
void load_chapter_texts(Engine& e);

}  // namespace vorn2
