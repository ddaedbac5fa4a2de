/*
 * Paints rectangles, text and smaller pictures into RGBA pictures held in memory. Rectangles,
 * glyphs and copied parts all go through one clipped write that replaces a pixel's four bytes,
 * alpha included, so nothing is blended and later drawing covers earlier. text_panel measures its
 * lines first, makes a filled picture to fit, then draws each line into it.
 */
#include "frontend/common/text_panel.h"

#include <algorithm>

#include "game/game.h"

namespace vorn2 {

namespace {

constexpr int CELL = 8;

// Pixels outside the picture are dropped, so callers may pass shapes that hang over an edge or
// start at negative positions.
void put(RgbaPicture& picture, int x, int y, const std::uint8_t* rgba) {
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
  std::copy_n(rgba, 4, picture.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * picture.width + x) * 4);
}

}  // namespace

RgbaPicture filled_picture(int width, int height, Rgba colour) {
  RgbaPicture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4)};
  for (std::size_t p = 0; p < picture.rgba.size(); p += 4) std::copy_n(colour.begin(), 4, picture.rgba.begin() + p);
  return picture;
}

void fill_rect(RgbaPicture& picture, const Rect& rect, Rgba colour) {
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    for (int x = rect.x; x < rect.x + rect.w; ++x) put(picture, x, y, colour.data());
  }
}

// The right and bottom edges are outside: x = 0 with w = 8 holds 0 to 7.
bool contains(const Rect& rect, int x, int y) {
  return x >= rect.x && y >= rect.y && x < rect.x + rect.w && y < rect.y + rect.h;
}

void draw_text(RgbaPicture& picture, int x, int y, const std::string& text, Rgba ink) {
  const std::string codes = font_text(text);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::array<std::uint8_t, 8> glyph = font_glyph(static_cast<unsigned char>(codes[i]));
    for (int row = 0; row < CELL; ++row) {
      for (int column = 0; column < CELL; ++column) {
        // The top bit of a row is its leftmost pixel; clear bits leave what is already there.
        if (glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) {
          put(picture, x + static_cast<int>(i) * CELL + column, y + row, ink.data());
        }
      }
    }
  }
}

int text_width(const std::string& text) { return static_cast<int>(font_text(text).size()) * CELL; }

void draw_picture(RgbaPicture& picture, int x, int y, const RgbaPicture& part) {
  for (int row = 0; row < part.height; ++row) {
    for (int column = 0; column < part.width; ++column) {
      put(picture, x + column, y + row, &part.rgba[(static_cast<std::size_t>(row) * part.width + column) * 4]);
    }
  }
}

RgbaPicture text_panel(const std::vector<std::string>& lines) {
  int longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, text_width(line));
  // Two lines, the longer of 5 characters, give (5 + 2) * 8 = 56 by (2 + 2) * 8 = 32 pixels.
  RgbaPicture panel = filled_picture(longest + 2 * CELL, static_cast<int>(lines.size() + 2) * CELL, PANEL_BACKGROUND);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    draw_text(panel, CELL, static_cast<int>(row + 1) * CELL, lines[row], PANEL_INK);
  }
  return panel;
}

}  // namespace vorn2
