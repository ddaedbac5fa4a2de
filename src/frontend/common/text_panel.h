#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/common/layout.h"
#include "frontend/common/rgba_picture.h"

namespace vorn2 {

// What the host's panels are drawn with: a dark, slightly transparent
// background, light ink, and lighter faces for buttons and the chosen line.
using Rgba = std::array<std::uint8_t, 4>;
inline constexpr Rgba PANEL_BACKGROUND{16, 16, 48, 224};
inline constexpr Rgba PANEL_INK{255, 255, 170, 255};
inline constexpr Rgba BUTTON_FACE{48, 48, 112, 240};
inline constexpr Rgba CHOSEN_FACE{112, 80, 16, 240};

RgbaPicture filled_picture(int width, int height, Rgba colour);
void fill_rect(RgbaPicture& picture, const Rect& rect, Rgba colour);
bool contains(const Rect& rect, int x, int y);
// UTF-8 text in the game's font with its top left at x, y; clipped to the
// picture. A character the font lacks shows as "?".
void draw_text(RgbaPicture& picture, int x, int y, const std::string& text, Rgba ink);
// The width in pixels of UTF-8 text in the game's font.
int text_width(const std::string& text);
// An opaque picture copied in with its top left at x, y; clipped.
void draw_picture(RgbaPicture& picture, int x, int y, const RgbaPicture& part);

// Lines of UTF-8 text in the game's own 8 x 8 font, in ink on the panel's
// background with a margin of one cell: what a host lays over the picture
// it shows (never into the adapter's memory).
RgbaPicture text_panel(const std::vector<std::string>& lines);

}  // namespace vorn2
