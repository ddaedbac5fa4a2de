#pragma once
#include <cstdint>
#include <filesystem>

#include "image.h"
#include "logical_colours.h"

namespace vorn2::authoring {

// Reads an indexed (palette) PNG in the logical colours its palette entries
// stand for by their colours (logical_colours_of_entries, with `chapter` the
// EGA colours of the picture's chapter). Throws AuthorError naming the file,
// and the entry whose colour says no one logical colour.
Image read_indexed_png(const std::filesystem::path& file, const Palette& chapter);

// Writes `image` as an indexed PNG with the sixteen entries of `palette`.
// Throws AuthorError naming the file when it cannot.
void write_indexed_png(const std::filesystem::path& file, const Image& image, const Palette& palette);

}  // namespace vorn2::authoring
