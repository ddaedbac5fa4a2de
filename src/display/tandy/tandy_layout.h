#pragma once
#include <cstdint>

#include "core/engine.h"

namespace vorn2::tandy {

// Mode 09h: 320 x 200, two pixels a byte (the left one in the high nibble),
// 160 bytes a row, row y in bank y mod 4 of four banks of 2000h bytes.
inline constexpr int BYTES_PER_ROW = 160;
inline constexpr int GROUP_BYTES = 4;  // 8 pixels
inline constexpr int BANKS = 4;
inline constexpr std::uint16_t BANK_BYTES = 0x2000;
inline constexpr std::size_t MEMORY_BYTES = std::size_t{BANKS} * BANK_BYTES;  // also the copy block's image

inline std::uint16_t row_offset(int y) {
  return static_cast<std::uint16_t>(BANK_BYTES * (y % BANKS) + BYTES_PER_ROW * (y / BANKS));
}

// Offset of the 4 bytes of strip (or cell column) `strip` in row `row`.
inline std::uint16_t group_offset(const Engine& e, int row, int strip) {
  return static_cast<std::uint16_t>(e.display.row_offsets[row] + GROUP_BYTES * strip);
}

}  // namespace vorn2::tandy
