#pragma once
#include <array>
#include <cstdint>
namespace vorn2 {
inline constexpr int FONT_FIRST_CODE = 32;                         // glyph index = character code - 32
inline constexpr int FONT_GLYPH_COUNT = 199;                       // codes 20h..E6h
extern const std::array<std::uint8_t, FONT_GLYPH_COUNT * 8> FONT;  // byte k of a glyph = row k, bit 7 leftmost
}  // namespace vorn2
