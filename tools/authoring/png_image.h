#pragma once
#include <filesystem>

#include "image.h"

namespace vorn2::authoring {

// Reads an indexed (palette) PNG whose pixels use the palette entries 0-15 as
// logical colours. Throws AuthorError naming the file, and the pixel where one
// uses a higher entry.
Image read_indexed_png(const std::filesystem::path& file);

}  // namespace vorn2::authoring
