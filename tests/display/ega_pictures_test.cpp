/*
 * Checks how the EGA driver turns a picture of logical pixels into display memory, both directly
 * as a rectangle and through the prepared copies for the scene and the full screen. A picture is
 * written to the picture block, a colour table maps each logical colour to a pair of display
 * colours, and the result is read back from the planes. Entering graphics again serves as the way
 * to blank the display between passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

class EgaPictures : public ::testing::Test {
 protected:
  // The display must be in graphics mode before a test draws, and the mode set also blanks it.
  void SetUp() override { enter_graphics(e); }

  PictureWriter picture(int height) { return PictureWriter{f.picture_block(), height}; }

  // Every logical pixel of a width x height picture a colour from a fixed
  // pseudo-random walk, and every colour a pair of two different colours.
  void busy_picture(int width, int height) {
    std::uint32_t state = 12345;
    const PictureWriter w = picture(height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        state = state * 1103515245 + 12345;
        // The top four bits give a colour from 0 to 15; the low bits of such a generator repeat
        // after a few steps.
        w.set(x, y, static_cast<int>(state >> 28));
      }
    }
    // The two numbers of a pair can never be equal: 7n + 3 = n modulo 16 would need 6n to be odd.
    // Colour 1 gets the pair 1 and 10.
    for (int n = 0; n < 16; ++n)
      f.set_colour_pair(0, n, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>((n * 7 + 3) & 15));
  }

  // Colour of logical pixel (x, y) when its two display pixels agree, else -1.
  int logical_colour(int x, int y) {
    const int left = display_pixel(ega(f.machine), 2 * x, y);
    // No colour is -1, so a mixed pair fails any comparison with a colour.
    return left == display_pixel(ega(f.machine), 2 * x + 1, y) ? left : -1;
  }

  // Fills the whole screen with one flat colour.
  void paint_screen(int colour) {
    picture(200).fill(320, colour);
    show_picture_rect(e, 0, 0, 320, 200);
  }

  // The engine reference below is bound to a member of this one, so this has to be declared first.
  EngineFixture f;
  Engine& e = f.engine;
};

TEST_F(EgaPictures, RectAndPreparedCopiesGiveTheSameDisplayMemory) {
  for (const int rows : {200, 144}) {
    busy_picture(320, rows);
    show_picture_rect(e, 0, 0, 320, static_cast<std::uint16_t>(rows));
    const std::vector<std::uint8_t> direct = ega(f.machine).vram();
    // Blanks the display, so that the second route cannot pass on what the first one left; the
    // dump is a copy and survives.
    enter_graphics(e);
    if (rows == 200) {
      prepare_full_screen(e);
      show_full_screen(e);
    } else {
      prepare_scene(e);
      show_scene(e);
    }
    EXPECT_EQ(ega(f.machine).vram(), direct) << rows << " rows";
    // Two blank displays would also be equal, so the dump must hold something other than zeros.
    EXPECT_NE(std::count(direct.begin(), direct.end(), 0), static_cast<std::ptrdiff_t>(direct.size()));
    // Without this the rows from 144 down would still show the 200-row picture in the next direct
    // dump, but not in the one taken after the blanking.
    enter_graphics(e);
  }
}

TEST_F(EgaPictures, PairsAlternateWithTheParityOfTheScreenRow) {
  f.set_colour_pair(0, 1, 1, 2);
  picture(2).fill(16, 1);
  // At y = 5 the picture's first row lands on an odd screen row and starts with colour 2, so the
  // parity is that of the screen and not of the picture.
  for (const int y : {0, 5}) {
    show_picture_rect(e, 0, static_cast<std::uint16_t>(y), 16, 2);
    for (int row = y; row < y + 2; ++row) {
      const bool even = row % 2 == 0;
      for (int x = 0; x < 32; ++x) {
        const int expected = (x % 2 == 0) == even ? 1 : 2;
        EXPECT_EQ(display_pixel(ega(f.machine), x, row), expected) << "row " << row << " x " << x;
      }
    }
  }
}

TEST_F(EgaPictures, TheSelectedTableGivesTheColour) {
  f.set_colour_pair(0, 3, 4, 4);
  f.set_colour_pair(1, 3, 9, 9);
  picture(1).fill(8, 3);
  const struct {
    std::int16_t select;
    // Zero selects the first table and the other values tried, negative included, the second.
    int colour;
  } cases[] = {{0, 4}, {1, 9}, {2, 9}, {-1, 9}};
  for (const auto& c : cases) {
    e.display.colour_table_select = c.select;
    show_picture_rect(e, 0, 0, 8, 1);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(display_pixel(ega(f.machine), x, 0), c.colour) << c.select;
  }
  // The display still shows colour 9, planes 0 and 3. Going back to colour 4 has to clear those
  // planes as well as fill plane 2.
  e.display.colour_table_select = 0;
  show_picture_rect(e, 0, 0, 8, 1);
  for (int p : {0, 1, 3}) EXPECT_EQ(ega(f.machine).plane(p)[0], 0) << p;
  EXPECT_EQ(ega(f.machine).plane(2)[0], 0xFF);
}

TEST_F(EgaPictures, TheSceneChangesRowsAbove144Only) {
  paint_screen(5);
  picture(144).fill(320, 3);
  prepare_scene(e);
  // Preparing only fills the copy block; the display must stay at colour 5 until the scene is
  // shown.
  for (int y = 0; y < 200; y += 7) EXPECT_EQ(logical_colour(100, y), 5) << "prepare changed row " << y;
  show_scene(e);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; x += 13) EXPECT_EQ(logical_colour(x, y), y < 144 ? 3 : 5) << x << "," << y;
  }
}

TEST_F(EgaPictures, ARectangleIsClippedToTheScreenAndTheBlock) {
  // Widths count in strips of eight logical pixels. In the last case a right edge computed in
  // sixteen bits would wrap to 65534.
  const struct {
    std::uint16_t x, y, width, height;
    int x0, x1, y0, y1;  // logical pixels expected to change: x0..x1-1, y0..y1-1
  } cases[] = {
      {312, 0, 16, 8, 312, 320, 0, 8},   // one strip on, one off the right edge
      {0, 196, 8, 8, 0, 8, 196, 200},    // four rows below the bottom
      {320, 0, 8, 8, 0, 0, 0, 0},        // wholly right of the screen
      {0, 200, 8, 8, 0, 0, 0, 0},        // wholly below
      {0, 0, 7, 8, 0, 0, 0, 0},          // narrower than a strip
      {0, 0, 8, 0, 0, 0, 0, 0},          // no rows
      {0, 0, 320, 65535, 0, 8, 0, 200},  // a picture taller than the block: strips that fit
      {65535, 65535, 65535, 65535, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    enter_graphics(e);
    // Every byte of the block reads as colour 6, so the expected colour does not depend on how a
    // picture of a given height is laid out.
    std::fill_n(f.picture_block(), 64000, std::uint8_t{0x66});
    show_picture_rect(e, c.x, c.y, c.width, c.height);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        ASSERT_EQ(logical_colour(x, y), inside ? 6 : 0)
            << c.x << "," << c.y << " " << c.width << "x" << c.height << " at " << x << "," << y;
      }
    }
    for (int p = 0; p < 4; ++p) {
      const auto& plane = ega(f.machine).plane(p);
      // The 200 visible rows take 200 * 80 = 16000 bytes of a plane. In the second case row 200
      // would begin at exactly that offset, so unclipped rows would show up here.
      EXPECT_TRUE(std::all_of(plane.begin() + 16000, plane.end(), [](std::uint8_t b) { return b == 0; }));
    }
  }
}

TEST_F(EgaPictures, ABlockTooSmallForTheCopyIsLeftAlone) {
  // 2048 paragraphs are 32768 bytes, while four planes of 16000 bytes need 64000. Only the
  // recorded size shrinks, so the whole block can still be filled and checked.
  e.display.screen_copy_size = 2048;
  std::uint8_t* copy = f.screen_copy_block();
  std::fill_n(copy, 64000, std::uint8_t{0xAB});
  picture(200).fill(320, 15);
  prepare_full_screen(e);
  EXPECT_TRUE(std::all_of(copy, copy + 64000, [](std::uint8_t b) { return b == 0xAB; }));
  show_full_screen(e);
  // Had the copy been shown, the ABh pattern would have lit the first display pixel in all four
  // planes.
  EXPECT_EQ(logical_colour(0, 0), 0);
}

}  // namespace
}  // namespace vorn2
