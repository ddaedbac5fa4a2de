/*
 * Converts a rectangle of the picture to two-colour byte pairs in a buffer, and only then shows it
 * on the display.
 */
#include "display/converted_rows.h"
#include "display/two_colour.h"

namespace vorn2::two_colour {

void show_picture_rect(Engine& e, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height) {
  // Destroyed at either return, so the pointer is painted again only after converted.show has run.
  PointerKept kept(e);
  const PictureArea area = picture_area(e, x, y, width, height);
  if (area.empty()) return;
  const ConvertedRows converted(area, WIDE_GROUP_BYTES);
  convert_lit_area(e.display, area, [places = converted.places()](int row, int strip, std::uint16_t bytes) {
    put_byte_pair(places.group(0, row, strip), bytes);
  });
  converted.show(e, 0);
}

}  // namespace vorn2::two_colour
