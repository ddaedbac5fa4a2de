/*
 * Binds the shared planar cell and pointer operations to this card: every function passes PLANES,
 * which carries the write mask setter and the read select setter, so plane choice goes through
 * those two registers.
 */
#include "display/pc1512/pc1512_operations.h"
#include "display/pc1512/pc1512_registers.h"
#include "display/planar_cells.h"

namespace vorn2::pc1512 {

namespace {
constexpr PlaneSelect PLANES{set_write_planes, set_read_plane};
}  // namespace

void draw_glyph(Engine& e, std::uint16_t glyph) { planar_draw_glyph(e, glyph, PLANES); }
void clear_text_window(Engine& e) { planar_clear_text_window(e, PLANES); }
void save_under_pointer(Engine& e) { planar_save_under_pointer(e, PLANES); }
void restore_under_pointer(Engine& e) { planar_restore_under_pointer(e, PLANES); }
void draw_pointer(Engine& e) { planar_draw_pointer(e, PLANES); }

}  // namespace vorn2::pc1512
