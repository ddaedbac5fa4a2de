#include <array>
#include <cstring>

#include "display/converted_rows.h"
#include "display/picture_area.h"
#include "display/pointer_kept.h"
#include "display/screen.h"
#include "display/tandy/tandy_layout.h"
#include "display/tandy/tandy_operations.h"
#include "platform/memory.h"

namespace vorn2::tandy {

namespace {

// For every source byte (two logical pixels) the display byte: the first byte
// of each pixel's pair is its adapter colour, the second is never used.
using BytePatterns = std::array<std::uint8_t, 256>;

void build_byte_patterns(const DisplayState& d, BytePatterns& patterns) {
  const std::uint8_t* table = selected_colour_table(d);
  for (int b = 0; b < 256; ++b) {
    patterns[b] = static_cast<std::uint8_t>(table[2 * (b >> 4)] << 4 | table[2 * (b & 15)]);
  }
}

// Converts the groups of `area`, rows outer and strips inner, handing each
// group's 4 display bytes to sink(row, strip, bytes).
template <typename Sink>
void convert_area(const DisplayState& d, const PictureArea& area, Sink sink) {
  if (area.empty()) return;
  BytePatterns patterns;
  build_byte_patterns(d, patterns);
  // Plain locals, so that the sink's byte stores cannot make them reload.
  const std::uint8_t* const source = area.source;
  const std::size_t strip_bytes = std::size_t{GROUP_BYTES} * static_cast<std::size_t>(area.height);
  const int first_strip = area.first_strip;
  const int end_strip = area.first_strip + area.strips;
  const int first_row = area.first_row;
  const int end_row = area.first_row + area.rows;
  for (int row = first_row; row < end_row; ++row) {
    const std::uint8_t* group = source + std::size_t{GROUP_BYTES} * static_cast<std::size_t>(row - first_row);
    for (int strip = first_strip; strip < end_strip; ++strip, group += strip_bytes) {
      const std::array<std::uint8_t, GROUP_BYTES> bytes{patterns[group[0]], patterns[group[1]], patterns[group[2]],
                                                        patterns[group[3]]};
      sink(row, strip, bytes);
    }
  }
}

}  // namespace

// screen_copy_block is an image of display memory, each group at its display offset.
void prepare(Engine& e, int rows) {
  std::uint8_t* copy = screen_copy_bytes(e, MEMORY_BYTES);
  if (!copy) return;
  const PictureArea area = picture_area(e, 0, 0, SCREEN_WIDTH, static_cast<std::uint16_t>(rows));
  convert_area(e.display, area, [&e, copy](int row, int strip, const std::array<std::uint8_t, GROUP_BYTES>& bytes) {
    const std::size_t at = group_offset(e, row, strip);
    if (at + GROUP_BYTES <= MEMORY_BYTES) std::memcpy(copy + at, bytes.data(), GROUP_BYTES);
  });
}

void show(Engine& e, int rows) {
  PointerKept kept(e);
  const std::uint8_t* copy = screen_copy_bytes(e, MEMORY_BYTES);
  if (!copy) return;
  for (int row = 0; row < rows; ++row) {
    const std::uint16_t at = e.display.row_offsets[row];
    if (std::size_t{at} + BYTES_PER_ROW > MEMORY_BYTES) continue;
    memory_copy_in(e.machine, e.display.display_segment, at, copy + at, BYTES_PER_ROW);
  }
}

void show_picture_rect(Engine& e, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height) {
  PointerKept kept(e);
  const PictureArea area = picture_area(e, x, y, width, height);
  if (area.empty()) return;
  const ConvertedRows converted(area, GROUP_BYTES);
  convert_area(e.display, area,
               [places = converted.places()](int row, int strip, const std::array<std::uint8_t, GROUP_BYTES>& bytes) {
                 std::memcpy(places.group(0, row, strip), bytes.data(), GROUP_BYTES);
               });
  converted.show(e, 0);
}

}  // namespace vorn2::tandy
