#pragma once
#include <filesystem>
#include <optional>

#include "frontend/common/rgba_picture.h"
#include "platform/adapter.h"

namespace vorn2 {

// Writes the image as an RGB PNG at its own resolution, with its pixel aspect
// recorded in the pHYs chunk. Throws std::runtime_error when it cannot.
void write_png(const std::filesystem::path& file, const RgbImage& image);
// The same for a picture with transparency, without a pixel aspect.
void write_png(const std::filesystem::path& file, const RgbaPicture& picture);

// A PNG file's pixels as RGBA; nothing when it is missing or not a PNG.
std::optional<RgbaPicture> read_png(const std::filesystem::path& file);

}  // namespace vorn2
