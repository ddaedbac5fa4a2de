#pragma once
#include <array>
#include <cstdint>

#include "display/picture_area.h"

namespace vorn2 {

// The group conversion of the 640-wide displays. A logical pixel becomes two
// display pixels coloured by its pair: (first, second) on even rows, exchanged
// on odd rows. A driver says how one such two-pixel unit lands in its words
// with unit_bits(left byte, right byte): a Word whose 16-bit lanes (one per
// plane) hold the left pixel in bit 1 and the right pixel in bit 0. A group of
// 8 logical pixels (16 display pixels) is then a Word whose lanes are kept in
// memory order: the low byte is the byte at the lower address (the left 8
// display pixels, bit 7 leftmost), so that a little-endian 16-bit store puts
// a lane in place.

// For every source byte (two logical pixels, the left one in the high nibble)
// the bits of its four display pixels at bits 0..3 of each lane: one table for
// even rows and one for odd rows, so that the pair order is chosen per row.
template <typename Word>
using PairPatterns = std::array<std::array<Word, 256>, 2>;

template <typename Word, typename UnitBits>
void build_pair_patterns(const DisplayState& d, UnitBits unit_bits, PairPatterns<Word>& patterns) {
  const std::uint8_t* table = selected_colour_table(d);
  std::array<std::array<Word, 16>, 2> unit{};
  for (int n = 0; n < 16; ++n) {
    const std::uint8_t first = table[2 * n];
    const std::uint8_t second = table[2 * n + 1];
    unit[0][n] = unit_bits(first, second);
    unit[1][n] = unit_bits(second, first);
  }
  for (int parity = 0; parity < 2; ++parity) {
    for (int b = 0; b < 256; ++b) {
      patterns[parity][b] = static_cast<Word>(unit[parity][b >> 4] << 2 | unit[parity][b & 15]);
    }
  }
}

// The words of the group whose 4 source bytes start at `source`, in one pass:
// source bytes 0 and 1 fill the left byte of every lane, bytes 2 and 3 the
// right byte.
template <typename Word>
Word convert_pair_group(const std::array<Word, 256>& row_patterns, const std::uint8_t* source) {
  return static_cast<Word>(row_patterns[source[0]] << 4 | row_patterns[source[1]] | row_patterns[source[2]] << 12 |
                           row_patterns[source[3]] << 8);
}

// Converts the groups of `area`, rows outer and strips inner, handing each to
// sink(row, strip, words).
template <typename Word, typename UnitBits, typename Sink>
void convert_pair_area(const DisplayState& d, const PictureArea& area, UnitBits unit_bits, Sink sink) {
  if (area.empty()) return;
  PairPatterns<Word> patterns;
  build_pair_patterns<Word>(d, unit_bits, patterns);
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
      sink(row, strip, convert_pair_group(row_patterns, group));
    }
  }
}

// Sixteen-colour adapters (EGA, PC1512): four plane words in one, plane k in
// bits 16k to 16k + 15. Bit 4 + k of a pair byte is the pixel's bit in plane k.
using PlaneWords = std::uint64_t;
inline constexpr int PLANE_COUNT = 4;

inline std::uint16_t plane_word(PlaneWords words, int plane) {
  return static_cast<std::uint16_t>(words >> (16 * plane));
}

// A function object, not a function: each conversion is then built for its own
// unit_bits, which the compiler can inline.
inline constexpr auto plane_unit_bits = [](std::uint8_t left, std::uint8_t right) {
  PlaneWords bits = 0;
  for (int k = 0; k < PLANE_COUNT; ++k) {
    const PlaneWords pair = static_cast<PlaneWords>(((left >> (4 + k)) & 1) << 1 | ((right >> (4 + k)) & 1));
    bits |= pair << (16 * k);
  }
  return bits;
};

template <typename Sink>
void convert_plane_area(const DisplayState& d, const PictureArea& area, Sink sink) {
  convert_pair_area<PlaneWords>(d, area, plane_unit_bits, sink);
}

// Two-colour adapters (CGA, Hercules): one word, a display pixel lit where bit
// 7 of its pair byte is set.
inline constexpr auto lit_unit_bits = [](std::uint8_t left, std::uint8_t right) {
  return static_cast<std::uint16_t>((left >> 7) << 1 | right >> 7);
};

// The lit conversion by two source bytes at once: for each row parity, the
// display byte of every two source bytes (the first in the low byte of the
// index), as convert_pair_group makes it.
using LitBytes = std::array<std::array<std::uint8_t, 0x10000>, 2>;

// The tables for the colour table in use, kept by the calling thread and
// built again when that colour table changes.
const LitBytes& lit_bytes(const DisplayState& d);

template <typename Sink>
void convert_lit_area(const DisplayState& d, const PictureArea& area, Sink sink) {
  if (area.empty()) return;
  const LitBytes& lit = lit_bytes(d);
  // Plain locals, so that the sink's byte stores cannot make them reload.
  const std::uint8_t* const source = area.source;
  const std::size_t strip_bytes = std::size_t{4} * static_cast<std::size_t>(area.height);
  const int first_strip = area.first_strip;
  const int end_strip = area.first_strip + area.strips;
  const int first_row = area.first_row;
  const int end_row = area.first_row + area.rows;
  for (int row = first_row; row < end_row; ++row) {
    const std::uint8_t* const bytes = lit[static_cast<std::size_t>(row & 1)].data();
    const std::uint8_t* group = source + std::size_t{4} * static_cast<std::size_t>(row - first_row);
    for (int strip = first_strip; strip < end_strip; ++strip, group += strip_bytes) {
      const std::uint8_t left = bytes[group[0] | group[1] << 8];
      const std::uint8_t right = bytes[group[2] | group[3] << 8];
      sink(row, strip, static_cast<std::uint16_t>(left | right << 8));
    }
  }
}

}  // namespace vorn2
