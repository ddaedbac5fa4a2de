#pragma once
#include <filesystem>

#include "platform/adapter.h"

namespace vorn2 {

// Writes the image as an RGB PNG at its own resolution, with its pixel aspect
// recorded in the pHYs chunk. Throws std::runtime_error when it cannot.
void write_png(const std::filesystem::path& file, const RgbImage& image);

}  // namespace vorn2
