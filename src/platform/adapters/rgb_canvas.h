#pragma once
#include <cstddef>
#include <vector>

#include "platform/adapter.h"
#include "platform/adapters/palette.h"

namespace vorn2 {

// An all-black picture of width x height, as a monitor shows a blank signal.
inline RgbImage black_image(int width, int height, double pixel_aspect) {
  return RgbImage{width, height, pixel_aspect,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, 0)};
}

inline void put_pixel(RgbImage& image, int x, int y, Rgb c) {
  std::uint8_t* out = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
}

}  // namespace vorn2
