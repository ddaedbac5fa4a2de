#pragma once

namespace vorn2 {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const Rect&) const = default;
};

// How one adapter picture reaches the window: scaled by whole numbers with
// nearest neighbour into a texture of texture_w x texture_h, which is then
// drawn into `area` (a linear reduction of less than two to one when the
// sizes differ: see sharp_scale.h), black around it.
struct Layout {
  int texture_w = 0;
  int texture_h = 0;
  Rect area;
  bool operator==(const Layout&) const = default;
};

// The smallest whole factor by which `size` reaches `target`, at least 1.
int sharp_factor(int size, int target);

// How the picture is fitted: sharp, at the largest 4:3 area, or in whole
// pixels only, at the largest whole factors that keep near its shape.
enum class PictureFit { Sharp, WholePixels };

// Sharp: the largest area of the picture's shape on a 4:3 screen (width
// times pixel_aspect by height) that fits the output, centred; the texture is
// the picture times the smallest whole factors per axis that reach the area.
// Whole pixels: the area is the texture, the picture times whole factors that
// fit the output and come nearest its shape.
Layout fit_layout(int width, int height, double pixel_aspect, int output_w, int output_h,
                  PictureFit fit = PictureFit::Sharp);

// A window of `scale` times 640 x 480 held to the largest whole scale, at
// least 1, that fits a screen of usable_w x usable_h.
int scale_that_fits(int scale, int usable_w, int usable_h);

}  // namespace vorn2
