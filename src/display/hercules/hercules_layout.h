#pragma once
#include <cstdint>

#include "platform/adapters/hercules_adapter.h"

namespace vorn2::hercules {

// 720 x 348, 90 bytes a display line, line L in bank L mod 4 of four banks of
// 2000h bytes. The 640 x 200 image is the area centred on the page.
inline constexpr int BYTES_PER_LINE = HerculesAdapter::BYTES_PER_LINE;
inline constexpr int BANKS = 4;
inline constexpr std::uint16_t BANK_BYTES = 0x2000;
inline constexpr int FIRST_LINE = HerculesAdapter::CENTRED_FIRST_LINE;
inline constexpr int FIRST_BYTE = HerculesAdapter::CENTRED_FIRST_BYTE;

inline std::uint16_t row_offset(int y) {
  const int line = y + FIRST_LINE;
  return static_cast<std::uint16_t>(BANK_BYTES * (line % BANKS) + BYTES_PER_LINE * (line / BANKS) + FIRST_BYTE);
}

}  // namespace vorn2::hercules
