#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "display/screen.h"
#include "image.h"

namespace vorn2::authoring {

// A frame is drawn in cells of 8 x 1 pixels and fits on the screen.
inline constexpr int CELL_WIDTH = CELL_SIZE;
inline constexpr int FRAME_MAX_WIDTH = SCREEN_WIDTH;
inline constexpr int FRAME_MAX_HEIGHT = SCREEN_HEIGHT;

// The colour byte of a cell: colour A (bit-0 pixels) in bits 0-2 and 7,
// colour B (bit-1 pixels) in bits 3-6.
std::uint8_t colour_byte(int a, int b);

// Replaces, in every 8 x 1 cell with more than two colours, each pixel of a
// third or further colour by the commoner of the cell's two commonest colours
// (ties go to the lower colour number). Returns the number of cells changed.
int fit_cells(Image& image);

// Encodes `image` as a frame: the size bytes, the packed pixel stream, two
// spare bytes and the packed colour stream. The size must be a multiple of 8
// in both directions, at most 320 x 200; every cell must hold at most two
// colours. Errors name `file` and the cell.
std::vector<std::uint8_t> encode_frame(const Image& image, const std::string& file);

}  // namespace vorn2::authoring
