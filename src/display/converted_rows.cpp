/*
 * Holds converted picture groups in one allocation and copies them to display memory a plane at a
 * time. The constructor fixes the layout, and a conversion stores its bytes through places(). The
 * buffer starts uninitialised, so a plane must be filled completely before show copies it.
 */
#include "display/converted_rows.h"

#include "platform/memory.h"

namespace vorn2 {

ConvertedRows::ConvertedRows(const PictureArea& area, int group_bytes, int planes) : rows_(area.rows) {
  const std::size_t group = static_cast<std::size_t>(group_bytes);
  const std::size_t row = group * static_cast<std::size_t>(area.strips);
  const std::size_t plane = row * static_cast<std::size_t>(area.rows);
  // Every byte is converted before it is shown: no need to clear them first
  // (the page's C++ library has no make_unique_for_overwrite).
  bytes_.reset(new std::uint8_t[plane * static_cast<std::size_t>(planes)]);
  places_ = Places{bytes_.get(), plane, row, group, area.first_row, area.first_strip};
}

void ConvertedRows::show(Engine& e, int plane) const {
  const Places& p = places_;
  const std::uint8_t* rows = p.group(plane, p.first_row, p.first_strip);
  const std::size_t column = p.group_bytes * static_cast<std::size_t>(p.first_strip);
  const int end = p.first_row + rows_;
  for (int row = p.first_row; row < end;) {
    const std::size_t at = e.display.row_offsets[static_cast<std::size_t>(row)] + column;
    std::size_t bytes = p.row_bytes;
    int next = row + 1;
    // Rows join a block only while the next one starts exactly where the block ends: 80-byte rows
    // at 0, 80 and 160 go as one move, but 40-byte rows at those offsets go singly.
    while (next < end && e.display.row_offsets[static_cast<std::size_t>(next)] + column == at + bytes) {
      bytes += p.row_bytes;
      ++next;
    }
    memory_copy_in(e.machine, e.display.display_segment, static_cast<std::uint16_t>(at),
                   rows + p.row_bytes * static_cast<std::size_t>(row - p.first_row), bytes);
    row = next;
  }
}

}  // namespace vorn2
