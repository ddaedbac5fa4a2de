#include "display/ega/ega_groups.h"

#include "display/ega/ega_registers.h"

namespace vorn2::ega {

namespace {

// The two display pixels of one logical pixel of colour pair (left, right):
// plane k gets bit 4 + k of each byte, the left pixel in bit 1.
PlaneWords pixel_pattern(std::uint8_t left, std::uint8_t right) {
  PlaneWords pattern = 0;
  for (int k = 0; k < PLANE_COUNT; ++k) {
    const PlaneWords bits = static_cast<PlaneWords>(((left >> (4 + k)) & 1) << 1 | ((right >> (4 + k)) & 1));
    pattern |= bits << (16 * k);
  }
  return pattern;
}

}  // namespace

void build_group_patterns(const DisplayState& d, GroupPatterns& patterns) {
  const std::uint8_t* table = selected_colour_table(d);
  std::array<std::array<PlaneWords, 16>, 2> pixel{};
  for (int n = 0; n < 16; ++n) {
    const std::uint8_t first = table[2 * n];
    const std::uint8_t second = table[2 * n + 1];
    pixel[0][n] = pixel_pattern(first, second);
    pixel[1][n] = pixel_pattern(second, first);
  }
  for (int parity = 0; parity < 2; ++parity) {
    for (int b = 0; b < 256; ++b) patterns[parity][b] = pixel[parity][b >> 4] << 2 | pixel[parity][b & 15];
  }
}

}  // namespace vorn2::ega
