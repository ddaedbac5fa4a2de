#pragma once
#include <cstdint>

namespace vorn2 {

// A font row for a 640-wide display: every bit doubled, font bit 7 becoming
// bits 15 and 14 and font bit 0 bits 1 and 0.
constexpr std::uint16_t expand_glyph_row(std::uint8_t row) {
  std::uint16_t wide = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if (row & (1 << bit)) wide = static_cast<std::uint16_t>(wide | (3 << (2 * bit)));
  }
  return wide;
}

}  // namespace vorn2
