#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "display/converted_rows.h"
#include "display/display_words.h"
#include "display/pair_groups.h"
#include "display/picture_area.h"
#include "display/planar_card.h"
#include "display/plane_copy.h"
#include "display/pointer_kept.h"
#include "display/screen.h"

namespace vorn2::planar {

// For 144 rows a plane takes 11520 bytes, so plane 3 is at 0 and plane 0 at 34560.
inline std::size_t plane_base(int plane, int rows) {
  return static_cast<std::size_t>(PLANE_COUNT - 1 - plane) * plane_copy_bytes(rows);
}

// The four planes' copy of `rows` rows, or nullptr when screen_copy_block is smaller.
inline std::uint8_t* planes_copy(Engine& e, int rows) {
  return screen_copy_bytes(e, PLANE_COUNT * plane_copy_bytes(rows));
}

// The area is converted first, then each plane, 3 first, goes onto the
// display behind one write of the plane mask: the same bytes in every plane
// as group by group, with four mask writes instead of four a group.
template <PlanarCard Card>
void show_picture_rect(Engine& e, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height) {
  PointerKept kept(e);
  const PictureArea area = picture_area(e, x, y, width, height);
  if (area.empty()) return;
  const ConvertedRows converted(area, WIDE_GROUP_BYTES, PLANE_COUNT);
  convert_plane_area(e.display, area, [places = converted.places()](int row, int strip, PlaneWords words) {
    for (int p = 0; p < PLANE_COUNT; ++p) put_byte_pair(places.group(p, row, strip), plane_word(words, p));
  });
  for (int p = PLANE_COUNT - 1; p >= 0; --p) {
    Card::write_planes(e, static_cast<std::uint8_t>(1 << p));
    converted.show(e, p);
  }
}

// Does not write to the display, so the pointer can stay. If the area is empty, the copy keeps its
// former bytes.
template <PlanarCard Card>
void prepare(Engine& e, int rows) {
  std::uint8_t* copy = planes_copy(e, rows);
  if (!copy) return;
  const std::array<std::uint8_t*, PLANE_COUNT> plane{copy + plane_base(0, rows), copy + plane_base(1, rows),
                                                     copy + plane_base(2, rows), copy + plane_base(3, rows)};
  const PictureArea area = picture_area(e, 0, 0, SCREEN_WIDTH, static_cast<std::uint16_t>(rows));
  // The plane pointers are taken by value: the byte stores cannot alias them.
  convert_plane_area(e.display, area, [plane, rows](int row, int strip, PlaneWords words) {
    // With RowsInBanks and 144 rows, row 5 of strip 3 falls at 5760 + 160 + 6 = 5926 within each
    // plane.
    const std::size_t at = Card::Copy::row_at(row, rows) + std::size_t{WIDE_GROUP_BYTES} * strip;
    for (int p = 0; p < PLANE_COUNT; ++p) put_byte_pair(plane[p] + at, plane_word(words, p));
  });
}

// For plane 3, 2, 1, 0: its write mask, then its copy onto the display.
template <PlanarCard Card>
void copy_planes(Engine& e, const std::uint8_t* copy, int rows) {
  for (int p = PLANE_COUNT - 1; p >= 0; --p) {
    Card::write_planes(e, static_cast<std::uint8_t>(1 << p));
    Card::Copy::show(e, copy + plane_base(p, rows), rows);
  }
}

// Expects prepare to have run with the same `rows`: in a banked layout the odd rows start at 5760
// for 144 rows but at 8000 for 200.
template <PlanarCard Card>
void show(Engine& e, int rows) {
  PointerKept kept(e);
  if (const std::uint8_t* copy = planes_copy(e, rows)) copy_planes<Card>(e, copy, rows);
}

}  // namespace vorn2::planar
