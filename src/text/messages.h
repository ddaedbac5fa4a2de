#pragma once
#include <cstdint>

namespace vorn2 {

struct Engine;

inline constexpr std::uint8_t CODE_NEW_LINE = 13;
inline constexpr std::uint8_t CODE_COLOUR = 27;
inline constexpr std::uint8_t CODE_POSITION = 31;
inline constexpr std::uint8_t CODE_END = 127;
inline constexpr int COMMON_TEXT_MAX = 2000;
inline constexpr int CHAPTER_TEXT_MAX = 6000;
inline constexpr int TEXT_BLOCK_BYTES = 8000;

void print_text(Engine& e, std::uint16_t offset);
void show_message(Engine& e, int n);
std::uint8_t text_byte(Engine& e, std::uint16_t offset);
void load_common_texts(Engine& e);
void load_chapter_texts(Engine& e);

}  // namespace vorn2
