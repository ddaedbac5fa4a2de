/*
 * Converts pictures to two-colour display bytes, either straight to the display or by way of a
 * block in memory. show_picture_rect writes each group as it is converted; the prepare functions
 * fill the block, and the show functions move it to the display in two copies. Prepare and show
 * must be paired by size, since the odd rows start halfway through the block.
 */
#include "display/cga/cga_layout.h"
#include "display/cga/cga_operations.h"
#include "display/display_words.h"
#include "display/pair_groups.h"
#include "display/picture_area.h"
#include "display/pointer_kept.h"
#include "display/screen.h"

namespace vorn2::cga {

namespace {

constexpr std::size_t SCENE_BANK_BYTES = std::size_t{BYTES_PER_ROW} * SCENE_ROWS / 2;   // 5760
constexpr std::size_t FULL_BANK_BYTES = std::size_t{BYTES_PER_ROW} * SCREEN_ROWS / 2;   // 8000

// screen_copy_block holds the two banks packed: even rows from 0, odd rows
// from bank_bytes.
void prepare(Engine& e, int rows, std::size_t bank_bytes) {
  std::uint8_t* copy = screen_copy_bytes(e, 2 * bank_bytes);
  if (!copy) return;
  const PictureArea area = picture_area(e, 0, 0, SCREEN_WIDTH, static_cast<std::uint16_t>(rows));
  // Taken by value: the byte stores cannot alias them.
  convert_lit_area(e.display, area, [copy, bank_bytes](int row, int strip, std::uint16_t bytes) {
    const std::size_t bank = row % 2 == 1 ? bank_bytes : 0;
    // Row 3, strip 5 of a scene goes to 5760 + 80 * 1 + 2 * 5 = 5850.
    put_byte_pair(copy + bank + std::size_t{BYTES_PER_ROW} * (row / 2) + 2 * strip, bytes);
  });
}

void show(Engine& e, std::size_t bank_bytes) {
  PointerKept kept(e);
  const std::uint8_t* copy = screen_copy_bytes(e, 2 * bank_bytes);
  if (!copy) return;
  // The banks lie end to end in the block but 2000h apart on the display, so each needs its own
  // copy.
  memory_copy_in(e.machine, e.display.display_segment, 0, copy, bank_bytes);
  memory_copy_in(e.machine, e.display.display_segment, ODD_BANK, copy + bank_bytes, bank_bytes);
}

}  // namespace

void show_picture_rect(Engine& e, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height) {
  PointerKept kept(e);
  const PictureArea area = picture_area(e, x, y, width, height);
  convert_lit_area(e.display, area, [&](int row, int strip, std::uint16_t bytes) {
    write_byte_pair(e, group_offset(e, row, strip), bytes);
  });
}

void prepare_scene(Engine& e) { prepare(e, SCENE_ROWS, SCENE_BANK_BYTES); }
void prepare_full_screen(Engine& e) { prepare(e, SCREEN_ROWS, FULL_BANK_BYTES); }
void show_scene(Engine& e) { show(e, SCENE_BANK_BYTES); }
void show_full_screen(Engine& e) { show(e, FULL_BANK_BYTES); }

}  // namespace vorn2::cga
