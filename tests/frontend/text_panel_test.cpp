#include "frontend/common/text_panel.h"

#include <gtest/gtest.h>

#include <array>

#include "display/font.h"

namespace vorn2 {
namespace {

bool inked(const RgbaPicture& p, int x, int y) {
  return p.rgba[static_cast<std::size_t>((y * p.width + x) * 4)] == 255;
}

// A cell of margin around the longest line; each character is its glyph of
// the game's font, and one the font lacks is a question mark.
TEST(TextPanel, DrawsTheLinesInTheGamesFontWithAMargin) {
  const RgbaPicture panel = text_panel({"AB", "", "\x01"});
  EXPECT_EQ(panel.width, 4 * 8);
  EXPECT_EQ(panel.height, 5 * 8);
  const auto glyph_at = [&](int column, int row) {
    std::array<std::uint8_t, 8> rows{};
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (inked(panel, 8 * column + x, 8 * row + y))
          rows[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
      }
    }
    return rows;
  };
  const auto font_glyph = [](char c) {
    std::array<std::uint8_t, 8> rows{};
    for (int y = 0; y < 8; ++y)
      rows[static_cast<std::size_t>(y)] = FONT[static_cast<std::size_t>((c - FONT_FIRST_CODE) * 8 + y)];
    return rows;
  };
  EXPECT_EQ(glyph_at(1, 1), font_glyph('A'));
  EXPECT_EQ(glyph_at(2, 1), font_glyph('B'));
  EXPECT_EQ(glyph_at(1, 3), font_glyph('?'));
  EXPECT_EQ(glyph_at(0, 0), (std::array<std::uint8_t, 8>{})) << "the margin";
  EXPECT_LT(panel.rgba[3], 255) << "the box lets the picture show through";
}

}  // namespace
}  // namespace vorn2
