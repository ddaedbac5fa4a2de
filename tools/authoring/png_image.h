#pragma once
#include <array>
#include <cstdint>
#include <filesystem>

#include "image.h"

namespace vorn2::authoring {

// Reads an indexed (palette) PNG whose pixels use the palette entries 0-15 as
// logical colours. Throws AuthorError naming the file, and the pixel where one
// uses a higher entry.
Image read_indexed_png(const std::filesystem::path& file);

// The colours a picture's palette shows its logical colours 0-15 in, as red,
// green and blue bytes.
using Palette = std::array<std::array<std::uint8_t, 3>, 16>;

// Writes `image` as an indexed PNG with the sixteen entries of `palette`.
// Throws AuthorError naming the file when it cannot.
void write_indexed_png(const std::filesystem::path& file, const Image& image, const Palette& palette);

}  // namespace vorn2::authoring
