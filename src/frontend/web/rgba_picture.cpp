/*
 * Widens three-byte pixels to four by moving two offsets in step, so 6 bytes of RGB become 8.
 */
#include "frontend/web/rgba_picture.h"

namespace vorn2 {

std::vector<std::uint8_t> rgba_of(const RgbImage& image) {
  std::vector<std::uint8_t> rgba(image.rgb.size() / 3 * 4);
  for (std::size_t p = 0, q = 0; p + 2 < image.rgb.size(); p += 3, q += 4) {
    rgba[q] = image.rgb[p];
    rgba[q + 1] = image.rgb[p + 1];
    rgba[q + 2] = image.rgb[p + 2];
    rgba[q + 3] = 0xFF;
  }
  return rgba;
}

}  // namespace vorn2
