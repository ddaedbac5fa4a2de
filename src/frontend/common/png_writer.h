#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "frontend/common/rgba_picture.h"
#include "platform/adapter.h"

namespace vorn2 {

// The image as an RGB PNG at its own resolution, with its pixel aspect
// recorded in the pHYs chunk.
std::vector<std::uint8_t> png_bytes(const RgbImage& image);
// Writes it as a new file (platform/new_file.h). Throws std::runtime_error,
// naming the file and the reason, when it cannot.
void write_png(const std::filesystem::path& file, const RgbImage& image);
// The same for a picture with transparency, without a pixel aspect.
void write_png(const std::filesystem::path& file, const RgbaPicture& picture);

// A PNG file's pixels as RGBA; nothing when it is missing or not a PNG.
std::optional<RgbaPicture> read_png(const std::filesystem::path& file);

}  // namespace vorn2
