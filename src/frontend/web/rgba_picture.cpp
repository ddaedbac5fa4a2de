/*
 * Widens packed RGB pixels to RGBA in the caller's vector.
 */
#include "frontend/web/rgba_picture.h"

namespace vorn2 {

void rgba_of(const RgbImage& image, std::vector<std::uint8_t>& rgba) {
  const std::size_t pixels = image.rgb.size() / 3;
  // Division drops a partial pixel: 7 bytes give 2 pixels, 8 bytes out.
  rgba.resize(pixels * 4);
  const std::uint8_t* p = image.rgb.data();
  std::uint8_t* q = rgba.data();
  for (std::size_t i = 0; i < pixels; ++i, p += 3, q += 4) {
    q[0] = p[0];
    q[1] = p[1];
    q[2] = p[2];
    q[3] = 0xFF;
  }
}

}  // namespace vorn2
