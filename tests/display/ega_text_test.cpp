/*
 * Checks the text side of the EGA driver by reading colours back out of the adapter's planes.
 * SetUp enters graphics and paints the screen in colour 9, so a changed pixel stands out against a
 * known background. The tests then set cursor and colour in the engine, draw, and compare through
 * logical_colour, or compare the whole video memory where nothing may change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "display/display_driver.h"
#include "display/ega_screen.h"
#include "display/picture_writer.h"
#include "support/engine_fixture.h"

namespace vorn2 {
namespace {

using test::display_pixel;
using test::ega;
using test::EngineFixture;
using test::PictureWriter;

class EgaText : public ::testing::Test {
 protected:
  void SetUp() override {
    enter_graphics(e);
    PictureWriter{f.picture_block(), 200}.fill(320, 9);
    show_picture_rect(e, 0, 0, 320, 200);
  }

  // A logical pixel is two display pixels wide. Halves that differ give -1, which matches no
  // colour number, so a half-drawn or mixed pixel fails the comparison.
  int logical_colour(int x, int y) {
    const int left = display_pixel(ega(f.machine), 2 * x, y);
    return left == display_pixel(ega(f.machine), 2 * x + 1, y) ? left : -1;
  }

  EngineFixture f;
  Engine& e = f.engine;
};

TEST_F(EgaText, AGlyphTakesTheTextColourOverColour0) {
  // "A" and "g", as the font gives them.
  const struct {
    std::uint16_t glyph;
    std::uint8_t rows[8];
  } glyphs[] = {
      {0x41 - 32, {0x18, 0x3C, 0x66, 0x7E, 0x66, 0x66, 0x66, 0x00}},
      {0x67 - 32, {0x00, 0x00, 0x3E, 0x66, 0x66, 0x3E, 0x06, 0x7C}},
  };
  for (const int colour : {15, 0, 5}) {
    for (const auto& g : glyphs) {
      // The cursor is set again for each glyph because draw_glyph moves it on. Row 3, column 5 is
      // the cell from (40, 24) to (47, 31).
      e.text.text_row = 3;
      e.text.text_column = 5;
      e.text.text_colour = static_cast<std::int16_t>(colour);
      draw_glyph(e, g.glyph);
      for (int k = 0; k < 8; ++k) {
        for (int i = 0; i < 8; ++i) {
          const bool set = (g.rows[k] >> (7 - i)) & 1;
          EXPECT_EQ(logical_colour(40 + i, 24 + k), set ? colour : 0)
              << "colour " << colour << " glyph " << g.glyph << " row " << k << " pixel " << i;
        }
      }
      // One pixel just outside each edge of the cell: left, right, above and below.
      EXPECT_EQ(logical_colour(39, 24), 9);
      EXPECT_EQ(logical_colour(48, 31), 9);
      EXPECT_EQ(logical_colour(40, 23), 9);
      EXPECT_EQ(logical_colour(40, 32), 9);
    }
  }
}

TEST_F(EgaText, OnlyTheColoursLowNibbleReachesThePlanes) {
  e.text.text_colour = 0x1F;  // map mask FFh: the four planes
  draw_glyph(e, 0x41 - 32);
  EXPECT_EQ(logical_colour(3, 1), 15);
}

TEST_F(EgaText, AGlyphBeyondTheFontOrACursorOffTheScreenDrawsNothing) {
  const struct {
    std::uint16_t glyph;
    std::int16_t row, column;
    // The cursor advances even when nothing is drawn. Column 39 wraps to column 0 of the next row,
    // but 40 goes on to 41.
    std::int16_t next_row, next_column;
  } cases[] = {
      {199, 2, 2, 2, 3},  {0xFFFF, 2, 39, 3, 0}, {33, 25, 0, 25, 1},
      {33, 0, 40, 0, 41}, {33, -1, 0, -1, 1},    {33, 0, -1, 0, 0},
  };
  const std::vector<std::uint8_t> before = ega(f.machine).vram();
  for (const auto& c : cases) {
    e.text.text_row = c.row;
    e.text.text_column = c.column;
    draw_glyph(e, c.glyph);
    EXPECT_EQ(ega(f.machine).vram(), before) << c.glyph << " at " << c.row << "," << c.column;
    EXPECT_EQ(e.text.text_row, c.next_row);
    EXPECT_EQ(e.text.text_column, c.next_column);
  }
}

TEST_F(EgaText, ClearingTheTextWindowLeavesItsSurroundings) {
  clear_text_window(e);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      // Text rows 18 to 23 and columns 10 to 38, in pixels.
      const bool window = y >= 144 && y < 192 && x >= 80 && x < 312;
      ASSERT_EQ(logical_colour(x, y), window ? 0 : 9) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace vorn2
