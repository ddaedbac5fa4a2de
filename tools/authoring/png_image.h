#pragma once
#include <cstdint>
#include <filesystem>

#include "image.h"
#include "logical_colours.h"

namespace vorn2::authoring {

// Reads a PNG in the logical colours: an indexed (palette) one in those its
// palette entries stand for by their colours (logical_colours_of_entries,
// with `chapter` the EGA colours of the picture's chapter), any other (RGB,
// RGBA, grey) in those its pixels have (logical_colours_of_pixels), so that it
// reads as its indexed twin does. Throws AuthorError naming the file, and the
// entry or the pixels whose colour says no one logical colour.
Image read_picture_png(const std::filesystem::path& file, const Palette& chapter);

// Writes `image` as an indexed PNG with the sixteen entries of `palette`.
// Throws AuthorError naming the file when it cannot.
void write_indexed_png(const std::filesystem::path& file, const Image& image, const Palette& palette);

}  // namespace vorn2::authoring
