#pragma once
#include <cstdint>

#include "core/engine.h"

namespace vorn2 {

// The part of the picture in `picture_block` that a conversion covers, in
// screen strips and rows. The source bytes of (strip s, row y) lie at
// source + (s - first_strip) * 4 * height + (y - first_row) * 4.
struct PictureArea {
  const std::uint8_t* source = nullptr;
  int first_strip = 0;
  int strips = 0;
  int first_row = 0;
  int rows = 0;
  int height = 0;  // rows of the whole picture

  bool empty() const { return strips == 0 || rows == 0; }
};

// The width x height picture placed at (x, y), clipped to the screen and to
// the size of `picture_block`; empty for a width under 8 or a height of 0.
PictureArea picture_area(Engine& e, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height);

// The colour pairs chosen by `colour_table_select`: 16 pairs of two bytes.
inline constexpr int COLOUR_TABLE_BYTES = 32;
const std::uint8_t* selected_colour_table(const DisplayState& d);

// The first `bytes` of `screen_copy_block`, or nullptr when the block is smaller.
std::uint8_t* screen_copy_bytes(Engine& e, std::size_t bytes);

}  // namespace vorn2
