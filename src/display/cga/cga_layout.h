#pragma once
#include <cstdint>

namespace vorn2::cga {

// Mode 06h: 80 bytes a row, even rows in the bank at 0, odd rows in the bank
// at 2000h. The PC1512 keeps each of its planes in the same layout.
inline constexpr int BYTES_PER_ROW = 80;
inline constexpr std::uint16_t ODD_BANK = 0x2000;

inline std::uint16_t row_offset(int y) {
  return static_cast<std::uint16_t>(BYTES_PER_ROW * (y / 2) + (y % 2 == 1 ? ODD_BANK : 0));
}

}  // namespace vorn2::cga
