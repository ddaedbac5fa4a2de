/*
 * Computes how large the picture is drawn and where it lies centred in the output. fit_layout
 * derives the shape, width over height as seen, then either leaves the work to whole_pixels or
 * fills the output and enlarges by sharp_factor. Width, height and pixel aspect must be positive,
 * as they are divided by.
 */
#include "frontend/common/layout.h"

#include <algorithm>
#include <cmath>

namespace vorn2 {

namespace {

Rect centred(int w, int h, int output_w, int output_h) { return {(output_w - w) / 2, (output_h - h) / 2, w, h}; }

// The largest whole factor of the rows that, with the nearest whole factor of
// the columns to the shape, fits.
Layout whole_pixels(int width, int height, double shape, int output_w, int output_h) {
  // For 640 x 200 of shape 4:3 in 1920 x 1080, fy is 5 and fx rounds 2.08 to 2: 1280 x 1000.
  for (int fy = std::max(1, output_h / height); fy > 1; --fy) {
    const int fx = std::max(1, static_cast<int>(std::lround(fy * height * shape / width)));
    if (width * fx <= output_w) return {width * fx, height * fy, centred(width * fx, height * fy, output_w, output_h)};
  }
  return {width, height, centred(width, height, output_w, output_h)};
}

}  // namespace

// Rounds up, so the enlarged size covers the target: 640 towards 1000 gives 2.
int sharp_factor(int size, int target) { return size <= 0 ? 1 : std::max(1, (target + size - 1) / size); }

Layout fit_layout(int width, int height, double pixel_aspect, int output_w, int output_h, PictureFit fit) {
  const double shape = width * pixel_aspect / height;
  if (fit == PictureFit::WholePixels) return whole_pixels(width, height, shape, output_w, output_h);
  int w = output_w;
  int h = static_cast<int>(std::lround(output_w / shape));
  if (h > output_h) {
    h = output_h;
    w = static_cast<int>(std::lround(output_h * shape));
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  const int fx = sharp_factor(width, w);
  const int fy = sharp_factor(height, h);
  return {width * fx, height * fy, centred(w, h, output_w, output_h)};
}

int scale_that_fits(int scale, int usable_w, int usable_h) {
  // Scale 8 in 1920 x 1080 gives min(8, 3, 2) = 2; 0 gives 1, not fit.
  return std::max(1, std::min({scale, usable_w / 640, usable_h / 480}));
}

}  // namespace vorn2
