#pragma once
#include "platform/adapter.h"

namespace vorn2 {

// The picture as a 4:3 screen shows it, with square pixels: its own width by
// three quarters of it. Rows are repeated by the largest whole number that
// fits, then stretched linearly the rest of the way, as the window draws them.
RgbImage presentation_picture(const RgbImage& image);

}  // namespace vorn2
