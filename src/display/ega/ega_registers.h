#pragma once
#include <cstdint>

#include "display/display_driver.h"
#include "platform/memory.h"
#include "startup/engine.h"

namespace vorn2::ega {

inline constexpr std::uint16_t SEQUENCER_PORT = 0x3C4;
inline constexpr std::uint16_t GRAPHICS_PORT = 0x3CE;
inline constexpr std::uint16_t MAP_MASK_INDEX = 0x02;
inline constexpr std::uint16_t READ_MAP_INDEX = 0x04;
inline constexpr std::uint8_t ALL_PLANES = 0x0F;
inline constexpr int PLANE_COUNT = 4;
inline constexpr int BYTES_PER_ROW = 80;

// Sequencer map mask: bit k set lets writes reach plane k.
inline void set_map_mask(Engine& e, std::uint8_t planes) {
  write_port_pair(e, SEQUENCER_PORT, static_cast<std::uint16_t>(planes << 8 | MAP_MASK_INDEX));
}

// Graphics controller read map select: the plane that reads return.
inline void set_read_map(Engine& e, std::uint8_t plane) {
  write_port_pair(e, GRAPHICS_PORT, static_cast<std::uint16_t>(plane << 8 | READ_MAP_INDEX));
}

// A plane word to display memory, its high byte (the left pixels) at the lower
// address.
inline void write_plane_word(Engine& e, std::uint16_t offset, std::uint16_t word) {
  memory_write16(e.machine, e.display.display_segment, offset,
                 static_cast<std::uint16_t>(word << 8 | word >> 8));
}

// Two display bytes, the low byte of `bytes` at the lower address.
inline void write_byte_pair(Engine& e, std::uint16_t offset, std::uint16_t bytes) {
  memory_write16(e.machine, e.display.display_segment, offset, bytes);
}

// Display offset of the two bytes of strip (or cell column) `strip` in row `row`.
inline std::uint16_t group_offset(const Engine& e, int row, int strip) {
  return static_cast<std::uint16_t>(e.display.row_offsets[row] + 2 * strip);
}

}  // namespace vorn2::ega
