#pragma once
#include <cstdint>

#include "core/engine.h"

namespace vorn2::tandy {

// The Tandy's own pictures and text, four bits a pixel.
void show_picture_rect(Engine& e, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height);
void draw_glyph(Engine& e, std::uint16_t glyph);
// Rows 0 to rows - 1.
void prepare(Engine& e, int rows);
void show(Engine& e, int rows);

}  // namespace vorn2::tandy
