#pragma once
#include <cstdint>

#include "platform/ports.h"
#include "core/engine.h"

namespace vorn2::pc1512 {

// The machine's plane registers beside the CGA ones, written with plain byte
// outputs.
inline constexpr std::uint16_t MODE_CONTROL_PORT = 0x3D8;
inline constexpr std::uint16_t COLOUR_SELECT_PORT = 0x3D9;
inline constexpr std::uint16_t PLANE_WRITE_MASK_PORT = 0x3DD;
inline constexpr std::uint16_t PLANE_READ_SELECT_PORT = 0x3DE;
inline constexpr std::uint8_t ALL_PLANES = 0x0F;

// Bit k set lets writes reach plane k.
inline void set_write_planes(Engine& e, std::uint8_t planes) { port_out(e.machine, PLANE_WRITE_MASK_PORT, planes); }

// The plane (0-3) that reads return.
inline void set_read_plane(Engine& e, std::uint8_t plane) { port_out(e.machine, PLANE_READ_SELECT_PORT, plane); }

}  // namespace vorn2::pc1512
