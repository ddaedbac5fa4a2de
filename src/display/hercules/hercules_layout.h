#pragma once
#include <cstdint>

namespace vorn2::hercules {

// 720 x 348, 90 bytes a display line, line L in bank L mod 4 of four banks of
// 2000h bytes. The 640 x 200 image starts at line 74, byte 5 (pixel 40).
inline constexpr int BYTES_PER_LINE = 90;
inline constexpr int BANKS = 4;
inline constexpr std::uint16_t BANK_BYTES = 0x2000;
inline constexpr int FIRST_LINE = 74;
inline constexpr int FIRST_BYTE = 5;

inline std::uint16_t row_offset(int y) {
  const int line = y + FIRST_LINE;
  return static_cast<std::uint16_t>(BANK_BYTES * (line % BANKS) + BYTES_PER_LINE * (line / BANKS) + FIRST_BYTE);
}

}  // namespace vorn2::hercules
