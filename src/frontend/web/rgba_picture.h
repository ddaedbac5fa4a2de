#pragma once
#include <cstdint>
#include <vector>

#include "platform/adapter.h"

namespace vorn2 {

// The picture as a canvas takes it: four bytes a pixel, alpha opaque.
std::vector<std::uint8_t> rgba_of(const RgbImage& image);

}  // namespace vorn2
