#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/engine.h"
#include "platform/memory.h"

namespace vorn2 {

// On the 640-wide displays a cell row or a group of 8 logical pixels is two
// display bytes per plane, the left 8 display pixels at the lower address,
// and a logical row is 80 bytes per plane.
inline constexpr int WIDE_GROUP_BYTES = 2;
inline constexpr int WIDE_ROW_BYTES = 80;

// Display offset of the two bytes of strip (or cell column) `strip` in row `row`.
inline std::uint16_t group_offset(const Engine& e, int row, int strip) {
  return static_cast<std::uint16_t>(e.display.row_offsets[row] + WIDE_GROUP_BYTES * strip);
}

// A word in display order (high byte the left pixels, as the expanded glyph
// rows are) to display memory, written as one 16-bit store with its bytes
// swapped.
inline void write_display_word(Engine& e, std::uint16_t offset, std::uint16_t word) {
  memory_write16(e.machine, e.display.display_segment, offset, static_cast<std::uint16_t>(word << 8 | word >> 8));
}

// Two display bytes in memory order (the low byte of `bytes` at the lower
// address, as the converted groups are) into a copy block, as one store.
inline void put_byte_pair(std::uint8_t* at, std::uint16_t bytes) {
  if constexpr (std::endian::native == std::endian::big) bytes = static_cast<std::uint16_t>(bytes << 8 | bytes >> 8);
  std::memcpy(at, &bytes, sizeof bytes);
}

}  // namespace vorn2
