#pragma once
#include <cstdint>

#include "core/engine.h"
#include "display/plane_copy.h"

namespace vorn2 {

// What the shared operations of the four-plane drivers (the EGA, the PC1512)
// need to know of their card: how writes choose the planes they reach (bit k:
// plane k) and reads the plane they return, and the layout of a plane in
// screen_copy_block and on the display (display/plane_copy.h). The planes are
// written plane 3 first; screen_copy_block holds plane 3 first, then planes 2,
// 1 and 0.
template <typename Card>
concept PlanarCard = requires(Engine& e, std::uint8_t planes) {
  Card::write_planes(e, planes);
  Card::read_plane(e, planes);
  requires PlaneCopy<typename Card::Copy>;
};

}  // namespace vorn2
