#pragma once
#include <span>

#include "authoring/png_image.h"

namespace vorn2::studio {

// The palette in which a picture's logical colours look as they do on the
// EGA: table `table` (0 or 1) of the contents of the colour-table file "E",
// each logical colour shown in its adapter colour (a pair as the mean of its
// two, the checkerboard seen from afar). Bytes the file lacks count as 0.
authoring::Palette ega_palette(std::span<const std::uint8_t> colour_file, int table);

}  // namespace vorn2::studio
