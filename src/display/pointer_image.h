#pragma once
#include <array>
#include <cstdint>

namespace vorn2 {

// The pointer on the 640-wide displays: 8 rows of 16 display pixels, two bytes
// a row (left 8 pixels first, bit 7 leftmost). Where the mask is 0 the pointer
// replaces the background; where the shape is set it lights the pixel.
inline constexpr std::array<std::uint8_t, 16> POINTER_SHAPE{
    0x00, 0x00, 0x03, 0xC0, 0x03, 0xC0, 0x38, 0x1C, 0x38, 0x1C, 0x03, 0xC0, 0x03, 0xC0, 0x00, 0x00};
inline constexpr std::array<std::uint8_t, 16> POINTER_MASK{
    0xF0, 0x0F, 0xE0, 0x07, 0x80, 0x01, 0x07, 0xE0, 0x07, 0xE0, 0x80, 0x01, 0xF0, 0x0F, 0xF8, 0x1F};

}  // namespace vorn2
