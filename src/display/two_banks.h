#pragma once
#include <cstdint>

#include "display/display_words.h"

namespace vorn2 {

// The layout of the CGA's mode 06h, which the PC1512 keeps for each of its
// planes: even rows in the bank at 0, odd rows in the bank at 2000h.
inline constexpr std::uint16_t ODD_BANK = 0x2000;

inline std::uint16_t two_bank_row_offset(int y) {
  return static_cast<std::uint16_t>(WIDE_ROW_BYTES * (y / 2) + (y % 2 == 1 ? ODD_BANK : 0));
}

}  // namespace vorn2
