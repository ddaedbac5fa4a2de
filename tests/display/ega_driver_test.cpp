#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "display/display_driver.h"
#include "display/driver_fixture.h"
#include "display/ega_screen.h"
#include "platform/bios.h"
#include "platform/memory.h"

namespace vorn2 {
namespace {

using test::display_pixel;
using test::DriverFixture;

// The pointer image as the description of the 640-wide displays gives it.
constexpr std::array<std::uint16_t, 8> POINTER_SHAPE{0x0000, 0x03C0, 0x03C0, 0x381C, 0x381C, 0x03C0, 0x03C0, 0x0000};
constexpr std::array<std::uint16_t, 8> POINTER_MASK{0xF00F, 0xE007, 0x8001, 0x07E0, 0x07E0, 0x8001, 0xF00F, 0xF81F};

class EgaDriver : public ::testing::Test {
 protected:
  EgaAdapter& adapter() { return test::ega(d.m); }
  int pixel(int x, int y) { return display_pixel(adapter(), x, y); }
  // Colour of logical pixel (x, y) when its two display pixels agree, else -1.
  int logical_colour(int x, int y) {
    const int left = pixel(2 * x, y);
    return left == pixel(2 * x + 1, y) ? left : -1;
  }
  // Fills the whole screen with one flat colour.
  void paint_screen(int colour) {
    d.picture(200).fill(320, colour);
    show_picture_rect(e, 0, 0, 320, 200);
  }

  DriverFixture d{'E'};
  Engine& e = d.e;
};

TEST_F(EgaDriver, EnteringGraphicsClearsTheDisplayAndFillsTheRowOffsets) {
  memory_write8(d.m, 0xA000, 100, 0x77);
  ASSERT_EQ(adapter().plane(0)[100], 0x77);
  e.display.pointer_shown = 1;
  bios_write_equipment_byte(d.m, 0xFF);
  enter_graphics(e);
  EXPECT_TRUE(adapter().graphics_mode());
  const auto dump = adapter().vram();
  EXPECT_TRUE(std::all_of(dump.begin(), dump.end(), [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(e.display.pointer_shown, 0);
  for (int y = 0; y < 200; ++y) ASSERT_EQ(e.display.row_offsets[y], 80 * y);
  EXPECT_EQ(bios_read_equipment_byte(d.m), 0xCF);  // bits 4 and 5 cleared, the rest kept
}

TEST_F(EgaDriver, LeavingGraphicsSetsTheTextModeAndItsCursor) {
  e.display.pointer_shown = 1;
  bios_write_equipment_byte(d.m, 0x21);
  leave_graphics(e);
  EXPECT_FALSE(adapter().graphics_mode());
  EXPECT_EQ(d.m.cursor_shape, 0x0607);
  EXPECT_EQ(e.display.pointer_shown, 0);
  EXPECT_EQ(bios_read_equipment_byte(d.m), 0x01);
}

TEST_F(EgaDriver, EveryWritingOperationSetsTheMapMaskItself) {
  e.text.text_colour = 4;
  draw_glyph(e, 0x41 - 32);
  EXPECT_EQ(adapter().map_mask(), 4);
  clear_text_window(e);
  EXPECT_EQ(adapter().map_mask(), 0x0F);
  // A glyph after the window clear, drawn in plane 2 only, leaves planes 0, 1, 3 clear.
  e.text.text_row = 0;
  e.text.text_column = 0;
  draw_glyph(e, 0x41 - 32);
  EXPECT_EQ(adapter().plane(2)[80], 0x0F);  // row 1 of "A": 3Ch doubled, left byte
  for (int p : {0, 1, 3}) EXPECT_EQ(adapter().plane(p)[80], 0) << p;
  prepare_full_screen(e);
  show_full_screen(e);
  EXPECT_EQ(adapter().map_mask(), 0x01);
  e.game.pointer_row = 3;
  paint_pointer(e);
  EXPECT_EQ(adapter().read_map(), 0);
}

TEST_F(EgaDriver, PairsAlternateWithTheParityOfTheScreenRow) {
  d.f.set_colour_pair(0, 1, 1, 2);
  d.picture(2).fill(16, 1);
  for (const int y : {0, 5}) {
    show_picture_rect(e, 0, static_cast<std::uint16_t>(y), 16, 2);
    for (int row = y; row < y + 2; ++row) {
      const bool even = row % 2 == 0;
      for (int x = 0; x < 32; ++x) {
        const int expected = (x % 2 == 0) == even ? 1 : 2;
        EXPECT_EQ(pixel(x, row), expected) << "row " << row << " x " << x;
      }
    }
  }
}

TEST_F(EgaDriver, TheSelectedTableGivesTheColour) {
  d.f.set_colour_pair(0, 3, 4, 4);
  d.f.set_colour_pair(1, 3, 9, 9);
  d.picture(1).fill(8, 3);
  const struct {
    std::int16_t select;
    int colour;
  } cases[] = {{0, 4}, {1, 9}, {2, 9}, {-1, 9}};
  for (const auto& c : cases) {
    e.display.colour_table_select = c.select;
    show_picture_rect(e, 0, 0, 8, 1);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(pixel(x, 0), c.colour) << c.select;
  }
  e.display.colour_table_select = 0;
  show_picture_rect(e, 0, 0, 8, 1);
  for (int p : {0, 1, 3}) EXPECT_EQ(adapter().plane(p)[0], 0) << p;
  EXPECT_EQ(adapter().plane(2)[0], 0xFF);
}

// Pixel by pixel: exactly the part of a rectangle on the screen and in the
// block changes, and nothing lands beyond the visible planes.
TEST_F(EgaDriver, ARectangleChangesOnlyItsVisiblePart) {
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
    std::fill_n(d.f.picture_block(), 64000, std::uint8_t{0x66});
    show_picture_rect(e, c.x, c.y, c.width, c.height);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        ASSERT_EQ(logical_colour(x, y), inside ? 6 : 0)
            << c.x << "," << c.y << " " << c.width << "x" << c.height << " at " << x << "," << y;
      }
    }
    for (int p = 0; p < 4; ++p) {
      const auto& plane = adapter().plane(p);
      EXPECT_TRUE(std::all_of(plane.begin() + 16000, plane.end(), [](std::uint8_t b) { return b == 0; }));
    }
  }
}

// 2048 paragraphs, the copy's size on the two-colour cards, hold less than
// the EGA's four planes of a screen.
TEST_F(EgaDriver, ACopyBlockOfTheTwoColourCardsIsTooSmallAndLeftAlone) {
  e.display.screen_copy_size = 2048;
  std::uint8_t* copy = d.f.screen_copy_block();
  std::fill_n(copy, 64000, std::uint8_t{0xAB});
  d.picture(200).fill(320, 15);
  prepare_full_screen(e);
  EXPECT_TRUE(std::all_of(copy, copy + 64000, [](std::uint8_t b) { return b == 0xAB; }));
  show_full_screen(e);
  EXPECT_EQ(logical_colour(0, 0), 0);
}

TEST_F(EgaDriver, AGlyphTakesTheTextColourOverColour0) {
  paint_screen(9);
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
      EXPECT_EQ(logical_colour(39, 24), 9);
      EXPECT_EQ(logical_colour(48, 31), 9);
      EXPECT_EQ(logical_colour(40, 23), 9);
      EXPECT_EQ(logical_colour(40, 32), 9);
    }
  }
}

TEST_F(EgaDriver, OnlyTheTextColoursLowNibbleReachesThePlanes) {
  paint_screen(9);
  e.text.text_colour = 0x1F;  // map mask FFh: the four planes
  draw_glyph(e, 0x41 - 32);
  EXPECT_EQ(logical_colour(3, 1), 15);
}

TEST_F(EgaDriver, TheTextWindowIsClearedAndNothingElse) {
  paint_screen(9);
  clear_text_window(e);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool window = y >= 144 && y < 192 && x >= 80 && x < 312;
      ASSERT_EQ(logical_colour(x, y), window ? 0 : 9) << x << "," << y;
    }
  }
}

// The shape in colour 14 and colour 0 where the mask is clear, the screen
// where it is set.
TEST_F(EgaDriver, ThePointerShowsItsShapeInColour14OverTheCell) {
  paint_screen(1);
  e.game.pointer_row = 5;
  e.game.pointer_column = 6;
  const std::vector<std::uint8_t> clean = adapter().vram();
  const auto expect_pointer = [this](const char* what) {
    for (int r = 0; r < 8; ++r) {
      for (int i = 0; i < 16; ++i) {
        const int bit = 15 - i;
        const int expected = (POINTER_MASK[r] >> bit) & 1 ? 1 : ((POINTER_SHAPE[r] >> bit) & 1 ? 14 : 0);
        ASSERT_EQ(pixel(16 * 6 + i, 8 * 5 + r), expected) << what << ": row " << r << " pixel " << i;
      }
    }
  };
  e.display.pointer_shown = 1;
  paint_pointer(e);
  expect_pointer("painted");
  EXPECT_EQ(pixel(16 * 6 - 1, 40), 1);
  EXPECT_EQ(pixel(16 * 7, 47), 1);
  // Drawn from the save area, never from the display: drawing again changes nothing.
  active_driver(e).draw_pointer(e);
  expect_pointer("drawn twice");
  erase_pointer(e);
  EXPECT_EQ(adapter().vram(), clean);
}

}  // namespace
}  // namespace vorn2
