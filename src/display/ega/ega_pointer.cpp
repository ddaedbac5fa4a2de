#include "display/ega/ega_operations.h"
#include "display/ega/ega_registers.h"
#include "display/pointer_image.h"
#include "display/screen.h"

namespace vorn2::ega {

namespace {

constexpr int PLANE_SAVE_BYTES = 16;

// Display offset of byte b (0 or 1) of pointer row r; the caller has checked
// that the pointer's cell lies on the screen.
std::uint16_t cell_byte(const Engine& e, int r, int b) {
  return static_cast<std::uint16_t>(group_offset(e, CELL_SIZE * e.game.pointer_row + r, e.game.pointer_column) + b);
}

bool pointer_on_screen(const Engine& e) { return cell_on_screen(e.game.pointer_row, e.game.pointer_column); }

// Writes byte_for(plane, i) to every byte i of the cell in each plane, plane 3 first.
template <typename ByteFor>
void write_cell(Engine& e, ByteFor byte_for) {
  for (int p = PLANE_COUNT - 1; p >= 0; --p) {
    set_map_mask(e, static_cast<std::uint8_t>(1 << p));
    for (int i = 0; i < PLANE_SAVE_BYTES; ++i) {
      memory_write8(e.machine, e.display.display_segment, cell_byte(e, i / 2, i % 2), byte_for(p, i));
    }
  }
}

}  // namespace

void save_under_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  for (int p = PLANE_COUNT - 1; p >= 0; --p) {
    set_read_map(e, static_cast<std::uint8_t>(p));
    for (int i = 0; i < PLANE_SAVE_BYTES; ++i) {
      e.display.pointer_save_area[static_cast<std::size_t>(PLANE_SAVE_BYTES * p + i)] =
          memory_read8(e.machine, e.display.display_segment, cell_byte(e, i / 2, i % 2));
    }
  }
}

void restore_under_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  const auto& saved = e.display.pointer_save_area;
  write_cell(e, [&](int p, int i) { return saved[static_cast<std::size_t>(PLANE_SAVE_BYTES * p + i)]; });
}

// The shape goes into planes 3, 2 and 1 only: colour 14 where it is set.
void draw_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  const auto& saved = e.display.pointer_save_area;
  write_cell(e, [&](int p, int i) {
    const std::uint8_t under = saved[static_cast<std::size_t>(PLANE_SAVE_BYTES * p + i)] & POINTER_MASK[i];
    return static_cast<std::uint8_t>(p == 0 ? under : under | POINTER_SHAPE[i]);
  });
}

}  // namespace vorn2::ega
