#pragma once
#include <array>
#include <cstdint>

namespace vorn2 {

inline constexpr int STRIP_ROWS_MAX = 224;

// The frame decoder's results and work areas.
struct PictureState {
  std::int16_t frame_width = 0;
  std::int16_t frame_height = 0;
  // A 16-bit row count, then 4 bytes a row.
  std::array<std::uint8_t, 2 + 4 * STRIP_ROWS_MAX> strip_buffer{};
  // Two-pixel bytes for each 2-bit pixel code of the colour byte they were
  // built from; colour byte 0 gives all zeros, so the initial pair is consistent.
  std::array<std::uint8_t, 4> pixel_pairs{};
  std::uint8_t pixel_pairs_colour = 0;
};

}  // namespace vorn2
