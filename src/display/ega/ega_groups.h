#pragma once
#include <array>
#include <cstdint>

#include "display/picture_area.h"

namespace vorn2::ega {

// The four plane words of a group of 8 logical pixels (16 display pixels),
// plane k in bits 16k to 16k + 15. Each is kept in memory order: its low byte
// is the byte at the lower address (the left 8 display pixels, bit 7
// leftmost), so that a little-endian 16-bit store puts it in place.
using PlaneWords = std::uint64_t;

inline std::uint16_t plane_word(PlaneWords words, int plane) {
  return static_cast<std::uint16_t>(words >> (16 * plane));
}

// For every source byte (two logical pixels, the left one in the high
// nibble) the plane bits of its four display pixels, at bits 16k to 16k + 3
// of plane k: one table for even rows (pairs as stored) and one for odd rows
// (pairs exchanged).
using GroupPatterns = std::array<std::array<PlaneWords, 256>, 2>;

// Builds the patterns from the colour table chosen by `colour_table_select`.
void build_group_patterns(const DisplayState& d, GroupPatterns& patterns);

// The plane words of the group whose 4 source bytes start at `source`, in one
// pass: source bytes 0 and 1 fill the left byte of every plane, bytes 2 and 3
// the right byte.
inline PlaneWords convert_group(const std::array<PlaneWords, 256>& row_patterns, const std::uint8_t* source) {
  return row_patterns[source[0]] << 4 | row_patterns[source[1]] | row_patterns[source[2]] << 12 |
         row_patterns[source[3]] << 8;
}

// Converts the groups of `area`, rows outer and strips inner, handing each to
// sink(row, strip, words).
template <typename Sink>
void convert_area(const DisplayState& d, const PictureArea& area, Sink sink) {
  if (area.empty()) return;
  GroupPatterns patterns;
  build_group_patterns(d, patterns);
  // Plain locals, so that the sink's byte stores cannot make them reload.
  const std::uint8_t* const source = area.source;
  const std::size_t strip_bytes = std::size_t{4} * static_cast<std::size_t>(area.height);
  const int first_strip = area.first_strip;
  const int end_strip = area.first_strip + area.strips;
  const int first_row = area.first_row;
  const int end_row = area.first_row + area.rows;
  for (int row = first_row; row < end_row; ++row) {
    const auto& row_patterns = patterns[row & 1];
    const std::uint8_t* group = source + std::size_t{4} * static_cast<std::size_t>(row - first_row);
    for (int strip = first_strip; strip < end_strip; ++strip, group += strip_bytes) {
      sink(row, strip, convert_group(row_patterns, group));
    }
  }
}

}  // namespace vorn2::ega
