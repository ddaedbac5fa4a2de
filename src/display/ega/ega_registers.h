#pragma once
#include <cstdint>

#include "display/display_driver.h"
#include "core/engine.h"

namespace vorn2::ega {

inline constexpr std::uint16_t SEQUENCER_PORT = 0x3C4;
inline constexpr std::uint16_t GRAPHICS_PORT = 0x3CE;
inline constexpr std::uint16_t MAP_MASK_INDEX = 0x02;
inline constexpr std::uint16_t READ_MAP_INDEX = 0x04;
inline constexpr std::uint8_t ALL_PLANES = 0x0F;
inline constexpr int BYTES_PER_ROW = 80;

// Sequencer map mask: bit k set lets writes reach plane k.
inline void set_map_mask(Engine& e, std::uint8_t planes) {
  write_port_pair(e, SEQUENCER_PORT, static_cast<std::uint16_t>(planes << 8 | MAP_MASK_INDEX));
}

// Graphics controller read map select: the plane that reads return.
inline void set_read_map(Engine& e, std::uint8_t plane) {
  write_port_pair(e, GRAPHICS_PORT, static_cast<std::uint16_t>(plane << 8 | READ_MAP_INDEX));
}

}  // namespace vorn2::ega
