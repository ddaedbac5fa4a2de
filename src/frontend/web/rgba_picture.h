#pragma once
#include <cstdint>
#include <vector>

#include "platform/adapter.h"

namespace vorn2 {

// The picture as a canvas takes it, into `rgba`: four bytes a pixel, alpha opaque.
void rgba_of(const RgbImage& image, std::vector<std::uint8_t>& rgba);

}  // namespace vorn2
