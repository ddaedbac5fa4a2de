#pragma once
#include <cstddef>

namespace vorn2 {

// The colour cards and the Hercules card hold a picture's rows in banks of
// 2000h bytes, one bank a row in turn: display row y lies in bank y mod
// `banks`, `row_bytes` bytes after row y - `banks`.
inline constexpr std::size_t BANK_BYTES = 0x2000;

inline std::size_t banked_row(int y, int banks, int row_bytes) {
  return BANK_BYTES * static_cast<std::size_t>(y % banks) + static_cast<std::size_t>(row_bytes) * (y / banks);
}

}  // namespace vorn2
