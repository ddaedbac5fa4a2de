#pragma once
#include <string>
#include <vector>

#include "frontend/common/rgba_picture.h"

namespace vorn2 {

// Lines of text in the game's own 8 x 8 font, light on a dark, slightly
// transparent box with a margin of one cell: what a host lays over the
// picture it shows (never into the adapter's memory). A character the font
// lacks shows as "?".
RgbaPicture text_panel(const std::vector<std::string>& lines);

}  // namespace vorn2
