#pragma once
#include <cstddef>
#include <cstdint>

#include "core/engine.h"
#include "display/display_words.h"
#include "display/pair_groups.h"
#include "display/picture_area.h"
#include "display/plane_copy.h"
#include "display/pointer_kept.h"
#include "display/screen.h"

// The picture and text operations that the two-colour drivers (the CGA, the
// Hercules card) share: they work through `row_offsets`, and
// screen_copy_block holds the one bitmap in the layout Copy
// (display/plane_copy.h). Their pointer and text window are those of every
// card with one plane.
namespace vorn2::two_colour {

void show_picture_rect(Engine& e, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height);
void draw_glyph(Engine& e, std::uint16_t glyph);

template <PlaneCopy Copy>
void prepare(Engine& e, int rows) {
  std::uint8_t* copy = screen_copy_bytes(e, plane_copy_bytes(rows));
  if (!copy) return;
  const PictureArea area = picture_area(e, 0, 0, SCREEN_WIDTH, static_cast<std::uint16_t>(rows));
  // Taken by value: the byte stores cannot alias them.
  convert_lit_area(e.display, area, [copy, rows](int row, int strip, std::uint16_t bytes) {
    put_byte_pair(copy + Copy::row_at(row, rows) + std::size_t{WIDE_GROUP_BYTES} * strip, bytes);
  });
}

template <PlaneCopy Copy>
void show(Engine& e, int rows) {
  PointerKept kept(e);
  if (const std::uint8_t* copy = screen_copy_bytes(e, plane_copy_bytes(rows))) Copy::show(e, copy, rows);
}

}  // namespace vorn2::two_colour
