#pragma once
#include <cstdint>

#include "platform/memory.h"
#include "startup/engine.h"

namespace vorn2 {

// On the 640-wide displays a group of 8 logical pixels is a 16-bit word per
// plane whose high byte holds the left display pixels and lies at the lower
// address.

// Display offset of the two bytes of strip (or cell column) `strip` in row `row`.
inline std::uint16_t group_offset(const Engine& e, int row, int strip) {
  return static_cast<std::uint16_t>(e.display.row_offsets[row] + 2 * strip);
}

// A group word to display memory, written as one 16-bit store with its bytes
// swapped.
inline void write_display_word(Engine& e, std::uint16_t offset, std::uint16_t word) {
  memory_write16(e.machine, e.display.display_segment, offset, static_cast<std::uint16_t>(word << 8 | word >> 8));
}

inline std::uint16_t read_display_word(Engine& e, std::uint16_t offset) {
  const std::uint16_t stored = memory_read16(e.machine, e.display.display_segment, offset);
  return static_cast<std::uint16_t>(stored << 8 | stored >> 8);
}

// A group word into a copy block, in display byte order.
inline void store_word(std::uint8_t* out, std::uint16_t word) {
  out[0] = static_cast<std::uint8_t>(word >> 8);
  out[1] = static_cast<std::uint8_t>(word);
}

}  // namespace vorn2
