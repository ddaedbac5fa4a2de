#pragma once
#include <cstdint>
#include <vector>

#include "frontend/common/rgba_picture.h"

namespace vorn2 {

// The program's icon, built into it; empty if it cannot be read.
RgbaPicture window_icon();

}  // namespace vorn2
