#pragma once
#include <cstdint>

namespace vorn2 {

// 16-bit values as the program stores them: low byte first, read as signed.
inline std::int16_t read_le16(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }
inline void write_le16(std::uint8_t* p, int value) {
  p[0] = static_cast<std::uint8_t>(value & 0xFF);
  p[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace vorn2
