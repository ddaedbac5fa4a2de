#include <array>

#include "display/screen.h"
#include "display/tandy/tandy_layout.h"
#include "display/tandy/tandy_operations.h"
#include "platform/memory.h"

namespace vorn2::tandy {

namespace {

// The Tandy's own pointer: 8 rows of 8 pixels of 4 bits, four bytes a row. A
// ring of colour 14 with colour 0 inside, the corners showing the background.
constexpr int CELL_BYTES = GROUP_BYTES * CELL_SIZE;
constexpr std::array<std::uint8_t, CELL_BYTES> POINTER_SHAPE{
    0x00, 0xEE, 0xEE, 0x00, 0x00, 0xEE, 0xEE, 0x00, 0xEE, 0x00, 0x00, 0xEE, 0xEE, 0x00, 0x00, 0xEE,
    0xEE, 0x00, 0x00, 0xEE, 0xEE, 0x00, 0x00, 0xEE, 0x00, 0xEE, 0xEE, 0x00, 0x00, 0xEE, 0xEE, 0x00};
constexpr std::array<std::uint8_t, CELL_BYTES> POINTER_MASK{
    0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF};

bool pointer_on_screen(const Engine& e) { return cell_on_screen(e.game.pointer_row, e.game.pointer_column); }

// Display offset of byte i of the cell (row i / 4, byte i % 4); the caller has
// checked that the cell lies on the screen.
std::uint16_t cell_byte(const Engine& e, int i) {
  return static_cast<std::uint16_t>(
      group_offset(e, CELL_SIZE * e.game.pointer_row + i / GROUP_BYTES, e.game.pointer_column) + i % GROUP_BYTES);
}

template <typename ByteFor>
void write_cell(Engine& e, ByteFor byte_for) {
  for (int i = 0; i < CELL_BYTES; ++i) {
    memory_write8(e.machine, e.display.display_segment, cell_byte(e, i), byte_for(static_cast<std::size_t>(i)));
  }
}

}  // namespace

void save_under_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  for (int i = 0; i < CELL_BYTES; ++i) {
    e.display.pointer_save_area[static_cast<std::size_t>(i)] =
        memory_read8(e.machine, e.display.display_segment, cell_byte(e, i));
  }
}

void restore_under_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  write_cell(e, [&](std::size_t i) { return e.display.pointer_save_area[i]; });
}

void draw_pointer(Engine& e) {
  if (!pointer_on_screen(e)) return;
  write_cell(e, [&](std::size_t i) {
    return static_cast<std::uint8_t>((e.display.pointer_save_area[i] & POINTER_MASK[i]) | POINTER_SHAPE[i]);
  });
}

}  // namespace vorn2::tandy
