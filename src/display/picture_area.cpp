/*
 * Works out which part of a picture can be converted, limited by the screen edges and by the bytes
 * its block holds, and bounds-checks the screen copy; sizes are kept in 16-byte paragraphs.
 */
#include "display/picture_area.h"

#include <algorithm>

#include "display/screen.h"
#include "platform/memory.h"

namespace vorn2 {

namespace {
constexpr std::size_t PARAGRAPH_BYTES = 16;
constexpr int GROUP_BYTES = 4;
}  // namespace

PictureArea picture_area(Engine& e, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height) {
  PictureArea a;
  const std::size_t block_bytes = std::size_t{e.display.picture_block_size} * PARAGRAPH_BYTES;
  a.source = conventional(e.machine, e.game.picture_block, block_bytes);
  a.first_strip = x / CELL_SIZE;
  a.first_row = y;
  a.height = height;
  // Strips and rows are still 0 here, so the caller gets an empty area.
  if (!a.source || a.first_strip >= STRIP_COUNT || a.first_row >= SCREEN_ROWS) return a;
  a.rows = std::min<int>(height, SCREEN_ROWS - a.first_row);
  a.strips = std::min<int>(width / CELL_SIZE, STRIP_COUNT - a.first_strip);
  // Every strip drawn must have its visible rows inside the block.
  const std::size_t strip_bytes = std::size_t{GROUP_BYTES} * height;
  const std::size_t visible_bytes = std::size_t{GROUP_BYTES} * a.rows;
  if (a.rows > 0 && strip_bytes > 0) {
    // The last strip needs only its visible rows: with height 100, 50 rows visible and 1008 bytes,
    // (1008 - 200) / 400 + 1 gives 3 strips.
    const std::size_t fitting = block_bytes < visible_bytes ? 0 : (block_bytes - visible_bytes) / strip_bytes + 1;
    a.strips = static_cast<int>(std::min<std::size_t>(a.strips, fitting));
  }
  return a;
}

const std::uint8_t* selected_colour_table(const DisplayState& d) {
  // Any nonzero select picks the second table.
  return d.colour_tables.data() + (d.colour_table_select == 0 ? 0 : COLOUR_TABLE_BYTES);
}

std::uint8_t* screen_copy_bytes(Engine& e, std::size_t bytes) {
  if (bytes > std::size_t{e.display.screen_copy_size} * PARAGRAPH_BYTES) return nullptr;
  return conventional(e.machine, e.game.screen_copy_block, bytes);
}

}  // namespace vorn2
