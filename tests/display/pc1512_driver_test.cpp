/*
 * Checks the PC1512 driver, which keeps a 16-colour picture of 640 x 200 in four bit planes, each
 * split into a bank of even rows and a bank of odd rows. Some tests look at raw offsets or port
 * writes to pin down the layout and the order of copying. Others draw and read colours back with
 * colour(), which joins one bit from each plane. The engine works in 320 logical pixels per row,
 * so a logical x is doubled before it is looked up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "display/display_driver.h"
#include "display/driver_fixture.h"
#include "display/font.h"
#include "display/pointer_image.h"
#include "platform/adapters/pc1512_adapter.h"

namespace vorn2 {
namespace {

using test::DriverFixture;
using test::log_ports;
using test::PortLog;

constexpr std::size_t ODD_BANK = 0x2000;
constexpr std::uint16_t MODE_CONTROL = 0x3D8, COLOUR_SELECT = 0x3D9, WRITE_MASK = 0x3DD, READ_SELECT = 0x3DE;

// Row 5 is the third odd row, so it starts at 2000h + 160.
std::size_t row_start(int y) { return (y % 2 == 1 ? ODD_BANK : 0) + 80 * static_cast<std::size_t>(y / 2); }

class Pc1512Driver : public ::testing::Test {
 protected:
  Pc1512Adapter& adapter() { return dynamic_cast<Pc1512Adapter&>(*d.m.video); }
  // Takes display pixels, 0 to 639. Plane p supplies bit p of the colour, and the highest bit of a
  // byte is its leftmost pixel.
  int colour(int x, int y) {
    int c = 0;
    for (int p = 0; p < 4; ++p) c |= ((adapter().plane(p)[row_start(y) + x / 8] >> (7 - x % 8)) & 1) << p;
    return c;
  }

  DriverFixture d{'A'};
  Engine& e = d.e;
};

TEST_F(Pc1512Driver, ShowFullScreenBlanksTheDisplayForTheCopyAndShowsItAgain) {
  PortLog log;
  log_ports(d.m, {MODE_CONTROL, WRITE_MASK}, log);
  // Puts the port in some other mode first, then drops that write from the log. The copy must end
  // with 1Bh whatever was there before.
  port_out(d.m, MODE_CONTROL, 0x29);
  log.clear();
  prepare_full_screen(e);
  show_full_screen(e);
  // 13h is 1Bh without bit 3, the video enable, so the display is dark during the copy. The masks
  // select the planes one at a time, from plane 3 down to plane 0.
  const PortLog expected{{MODE_CONTROL, 0x13}, {WRITE_MASK, 0x08}, {WRITE_MASK, 0x04},
                         {WRITE_MASK, 0x02},   {WRITE_MASK, 0x01}, {MODE_CONTROL, 0x1B}};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(adapter().mode_control(), 0x1B);
  log.clear();
  show_scene(e);
  for (const auto& write : log) EXPECT_NE(write.first, MODE_CONTROL) << "show_scene blanked the display";
}

TEST_F(Pc1512Driver, APixelOfRow1LandsAt2000hInEveryPlaneAndRow2At80) {
  d.f.set_colour_pair(0, 1, 15, 15);
  const auto w = d.picture(3);
  for (int x = 0; x < 8; ++x) {
    w.set(x, 1, 1);
    w.set(x, 2, 1);
  }
  show_picture_rect(e, 24, 0, 8, 3);
  for (int p = 0; p < 4; ++p) {
    std::vector<std::size_t> written;
    for (std::size_t at = 0; at < Pc1512Adapter::PLANE_BYTES; ++at) {
      if (adapter().plane(p)[at] != 0) written.push_back(at);
    }
    // Logical x 24 is display pixel 48, which is byte 6. Row 2 is the second even row, giving 80 +
    // 6 = 86, and row 1 opens the odd bank.
    const std::vector<std::size_t> expected{86, 87, 0x2006, 0x2007};
    EXPECT_EQ(written, expected) << "plane " << p;
  }
}

TEST_F(Pc1512Driver, ShowSceneWrites5760BytesIntoEachBankOfEachPlaneAndNothingElse) {
  d.fill_display(0xA5, 2 * Pc1512Adapter::PLANE_BYTES);
  d.busy_picture(320, 144);
  prepare_scene(e);
  const std::uint8_t* copy = d.f.screen_copy_block();
  show_scene(e);
  for (int p = 0; p < 4; ++p) {
    // The prepared copy holds plane 3 first, with 144 rows of 80 bytes, or 11520, for each plane.
    // Plane 0 therefore starts at 34560.
    const std::uint8_t* plane_copy = copy + static_cast<std::size_t>(3 - p) * 11520;
    for (std::size_t at = 0; at < Pc1512Adapter::PLANE_BYTES; ++at) {
      const std::size_t in_bank = at % ODD_BANK;
      // Within a plane's copy the 72 even rows come first and the 72 odd rows follow at 5760. The
      // rest of each bank must keep the fill value.
      const std::uint8_t expected = in_bank < 5760 ? plane_copy[at / ODD_BANK * 5760 + in_bank] : 0xA5;
      ASSERT_EQ(adapter().plane(p)[at], expected) << "plane " << p << " offset " << at;
    }
  }
}

TEST_F(Pc1512Driver, PairsMixTwoOfTheSixteenColoursByRow) {
  d.f.set_colour_pair(0, 1, 9, 6);
  d.picture(2).fill(8, 1);
  show_picture_rect(e, 0, 5, 8, 2);
  for (int x = 0; x < 16; ++x) {
    // The two colours alternate along a row and swap on the next, giving a checkerboard.
    EXPECT_EQ(colour(x, 5), x % 2 == 0 ? 6 : 9) << x;
    EXPECT_EQ(colour(x, 6), x % 2 == 0 ? 9 : 6) << x;
  }
}

TEST_F(Pc1512Driver, GlyphPixelsTakeTheTextColourAndTheRestOfTheCellColour0) {
  constexpr std::uint16_t GLYPH_G = 0x67 - 32;
  // Sets all planes, so the cell starts in colour 15 and its unset pixels pass only if they are
  // really cleared.
  d.fill_display(0xFF, 2 * Pc1512Adapter::PLANE_BYTES);
  e.text.text_colour = 9;
  e.text.text_row = 19;
  e.text.text_column = 12;
  draw_glyph(e, GLYPH_G);
  for (int k = 0; k < 8; ++k) {
    for (int x = 0; x < 16; ++x) {
      // Each font pixel covers two display pixels, hence x / 2. Column 12 starts at 192 and row 19
      // at 152.
      const bool set = (FONT[8 * GLYPH_G + k] >> (7 - x / 2)) & 1;
      EXPECT_EQ(colour(192 + x, 152 + k), set ? 9 : 0) << x << "," << k;
    }
  }
  EXPECT_EQ(colour(191, 152), 15);
}

TEST_F(Pc1512Driver, ThePointerShowsInColour14OverTheCellsOwnColours) {
  d.f.set_colour_pair(0, 1, 1, 1);
  d.picture(200).fill(320, 1);
  show_picture_rect(e, 0, 0, 320, 200);
  e.game.pointer_row = 9;
  e.game.pointer_column = 30;
  paint_pointer(e);
  for (int r = 0; r < 8; ++r) {
    for (int x = 0; x < 16; ++x) {
      const std::size_t byte = static_cast<std::size_t>(2 * r + x / 8);
      const int bit = 7 - x % 8;
      // A 0 bit in the mask replaces the background, with 14 where the shape is set and 0
      // elsewhere. A 1 bit keeps the cell's own colour.
      const bool masked = !((POINTER_MASK[byte] >> bit) & 1);
      const bool shape = (POINTER_SHAPE[byte] >> bit) & 1;
      EXPECT_EQ(colour(480 + x, 72 + r), masked ? (shape ? 14 : 0) : 1) << x << "," << r;
    }
  }
}

TEST_F(Pc1512Driver, EnterShowsAllFourPlanesAndLeaveReturnsToText) {
  PortLog log;
  // READ_SELECT is watched as well, so the single expected entry also shows that entering graphics
  // leaves that port alone.
  log_ports(d.m, {COLOUR_SELECT, READ_SELECT}, log);
  enter_graphics(e);
  EXPECT_EQ(log, (PortLog{{COLOUR_SELECT, 0x0F}}));
  EXPECT_EQ(adapter().colour_select(), 0x0F);
  EXPECT_EQ(e.display.row_offsets[3], 0x2000 + 80);
  leave_graphics(e);
  // Bit 1 of the mode register selects graphics.
  EXPECT_EQ(adapter().mode_control() & 0x02, 0) << "still in graphics";
  EXPECT_EQ(e.display.pointer_shown, 0);
}

}  // namespace
}  // namespace vorn2
