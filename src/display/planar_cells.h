#pragma once
#include <cstdint>

#include "core/engine.h"

namespace vorn2 {

// How a four-plane adapter (the EGA, the PC1512) chooses the planes that
// writes reach (bit k: plane k) and the plane that reads return.
struct PlaneSelect {
  void (*write_planes)(Engine&, std::uint8_t planes);
  void (*read_plane)(Engine&, std::uint8_t plane);
};

// The cell operations that the four-plane drivers share step for step.
void planar_draw_glyph(Engine& e, std::uint16_t glyph, const PlaneSelect& select);
void planar_clear_text_window(Engine& e, const PlaneSelect& select);
void planar_save_under_pointer(Engine& e, const PlaneSelect& select);
void planar_restore_under_pointer(Engine& e, const PlaneSelect& select);
void planar_draw_pointer(Engine& e, const PlaneSelect& select);

}  // namespace vorn2
