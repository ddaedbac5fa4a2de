/*
 * Resamples the rows of a picture to a 4:3 height and keeps its width, so each output row blends
 * two neighbouring rows of the repeated picture.
 */
#include "frontend/common/presentation_picture.h"

#include <algorithm>
#include <cmath>

namespace vorn2 {

RgbImage presentation_picture(const RgbImage& image) {
  const int height = image.width * 3 / 4;
  RgbImage shown{image.width, height, 1.0,
                 std::vector<std::uint8_t>(static_cast<std::size_t>(image.width) * height * 3)};
  // Returns before the divisions by the heights.
  if (image.height <= 0 || height <= 0) return shown;
  const int repeat = std::max(1, height / image.height);
  const int repeated_rows = image.height * repeat;
  const std::size_t row_bytes = static_cast<std::size_t>(image.width) * 3;
  for (int y = 0; y < height; ++y) {
    // Maps row centres to row centres and holds the ends inside. For 640 x 200 there are 400
    // repeated rows for 480: row 2 lands at 1.583, blending source rows 0 and 1 with weight 0.583.
    const double at = std::clamp((y + 0.5) * repeated_rows / height - 0.5, 0.0, repeated_rows - 1.0);
    const int upper = static_cast<int>(at);
    const int lower = std::min(upper + 1, repeated_rows - 1);
    const double weight = at - upper;
    const std::uint8_t* a = image.rgb.data() + static_cast<std::size_t>(upper / repeat) * row_bytes;
    const std::uint8_t* b = image.rgb.data() + static_cast<std::size_t>(lower / repeat) * row_bytes;
    std::uint8_t* out = shown.rgb.data() + static_cast<std::size_t>(y) * row_bytes;
    for (std::size_t i = 0; i < row_bytes; ++i) {
      out[i] = static_cast<std::uint8_t>(std::lround(a[i] + (b[i] - a[i]) * weight));
    }
  }
  return shown;
}

}  // namespace vorn2
