#pragma once
#include <array>
#include <cstdint>

#include "display/picture_area.h"

namespace vorn2::ega {

// The four plane words of a group of 8 logical pixels (16 display pixels):
// plane k in bits 16k to 16k + 15, bit 15 of each word the leftmost pixel.
using PlaneWords = std::uint64_t;

inline std::uint16_t plane_word(PlaneWords words, int plane) {
  return static_cast<std::uint16_t>(words >> (16 * plane));
}

// For every source byte (two logical pixels, the left one in the high nibble)
// the plane bits of its four display pixels, at bits 16k to 16k + 3 of plane k:
// one table for even rows (pairs as stored) and one for odd rows (exchanged).
using GroupPatterns = std::array<std::array<PlaneWords, 256>, 2>;

// Builds the patterns from the colour table chosen by `colour_table_select`.
void build_group_patterns(const DisplayState& d, GroupPatterns& patterns);

// The plane words of the group whose 4 source bytes start at `source`.
inline PlaneWords convert_group(const std::array<PlaneWords, 256>& row_patterns, const std::uint8_t* source) {
  return row_patterns[source[0]] << 12 | row_patterns[source[1]] << 8 | row_patterns[source[2]] << 4 |
         row_patterns[source[3]];
}

// Converts the groups of `area`, rows outer and strips inner, handing each to
// sink(row, strip, words).
template <typename Sink>
void convert_area(const DisplayState& d, const PictureArea& area, Sink sink) {
  if (area.empty()) return;
  GroupPatterns patterns;
  build_group_patterns(d, patterns);
  for (int row = area.first_row; row < area.first_row + area.rows; ++row) {
    const auto& row_patterns = patterns[row & 1];
    for (int strip = area.first_strip; strip < area.first_strip + area.strips; ++strip) {
      sink(row, strip, convert_group(row_patterns, area.group(strip, row)));
    }
  }
}

}  // namespace vorn2::ega
