#include "display/display_words.h"
#include "display/hercules/hercules_layout.h"
#include "display/hercules/hercules_operations.h"
#include "display/pair_groups.h"
#include "display/picture_area.h"
#include "display/pointer_kept.h"
#include "display/screen.h"

namespace vorn2::hercules {

namespace {

// screen_copy_block is a plain bitmap: 80 bytes a logical row, rows in order.
void prepare(Engine& e, int rows) {
  std::uint8_t* copy = screen_copy_bytes(e, std::size_t{IMAGE_BYTES_PER_ROW} * rows);
  if (!copy) return;
  const PictureArea area = picture_area(e, 0, 0, SCREEN_WIDTH, static_cast<std::uint16_t>(rows));
  // Taken by value: the byte stores cannot alias it.
  convert_lit_area(e.display, area, [copy](int row, int strip, std::uint16_t bytes) {
    put_byte_pair(copy + std::size_t{IMAGE_BYTES_PER_ROW} * row + 2 * strip, bytes);
  });
}

// Row by row, each to its own display line.
void show(Engine& e, int rows) {
  PointerKept kept(e);
  const std::uint8_t* copy = screen_copy_bytes(e, std::size_t{IMAGE_BYTES_PER_ROW} * rows);
  if (!copy) return;
  for (int row = 0; row < rows; ++row) {
    memory_copy_in(e.machine, e.display.display_segment, e.display.row_offsets[row],
                   copy + std::size_t{IMAGE_BYTES_PER_ROW} * row, IMAGE_BYTES_PER_ROW);
  }
}

}  // namespace

void prepare_scene(Engine& e) { prepare(e, SCENE_ROWS); }
void prepare_full_screen(Engine& e) { prepare(e, SCREEN_ROWS); }
void show_scene(Engine& e) { show(e, SCENE_ROWS); }
void show_full_screen(Engine& e) { show(e, SCREEN_ROWS); }

}  // namespace vorn2::hercules
