/*
 * Converts a picture rectangle straight into display memory, bypassing the screen copy;
 * PointerKept is constructed before the first write and outlives the last.
 */
#include "display/two_colour.h"

namespace vorn2::two_colour {

void show_picture_rect(Engine& e, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height) {
  PointerKept kept(e);
  const PictureArea area = picture_area(e, x, y, width, height);
  convert_lit_area(e.display, area, [&](int row, int strip, std::uint16_t bytes) {
    write_byte_pair(e, group_offset(e, row, strip), bytes);
  });
}

}  // namespace vorn2::two_colour
