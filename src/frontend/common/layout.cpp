/*
 * Computes where a picture is drawn in the output and how large a window may be, in whole pixels.
 */
#include "frontend/common/layout.h"

#include <algorithm>
#include <cmath>

namespace vorn2 {

namespace {

Rect centred(int w, int h, int output_w, int output_h) { return {(output_w - w) / 2, (output_h - h) / 2, w, h}; }

}  // namespace

// For 320 x 200 with aspect 0.8333 on 1920 x 1080, the full width would need 1440 rows, so the
// height limits: area 1440 x 1080 at x 240, texture 1280 x 1000.
Layout fit_layout(int width, int height, double pixel_aspect, int output_w, int output_h) {
  const double shape = width * pixel_aspect / height;
  int w = output_w;
  int h = static_cast<int>(std::lround(output_w / shape));
  if (h > output_h) {
    h = output_h;
    w = static_cast<int>(std::lround(output_h * shape));
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  const int fx = std::max(1, w / width);
  const int fy = std::max(1, h / height);
  return {width * fx, height * fy, centred(w, h, output_w, output_h)};
}

int scale_that_fits(int scale, int usable_w, int usable_h) {
  return std::max(1, std::min({scale, usable_w / 640, usable_h / 480}));
}

}  // namespace vorn2
