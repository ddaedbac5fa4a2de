/*
 * Drives the Tandy display driver through the shared engine calls and checks the bytes it leaves
 * in the adapter's memory. The tests prepare pictures, colour pairs or a known fill through the
 * driver fixture, call one drawing function, then read pixels back with the helpers below. Those
 * helpers compute addresses on their own, so an error in the driver's row table cannot hide
 * itself. Filling memory first with a recognisable value shows which bytes a call left alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "display/display_driver.h"
#include "display/driver_fixture.h"
#include "display/font.h"
#include "platform/adapters/tandy_adapter.h"

namespace vorn2 {
namespace {

using test::DriverFixture;

std::size_t row_start(int y) {
  return 0x2000 * static_cast<std::size_t>(y % 4) + 160 * static_cast<std::size_t>(y / 4);
}

class TandyDriver : public ::testing::Test {
 protected:
  // The cast to a reference throws if the fixture was built with another adapter.
  TandyAdapter& adapter() { return dynamic_cast<TandyAdapter&>(*d.m.video); }
  const std::vector<std::uint8_t>& memory() { return adapter().memory(); }
  // Two pixels share a byte, the even x in the high four bits.
  int colour(int x, int y) {
    const std::uint8_t b = memory()[row_start(y) + x / 2];
    return x % 2 == 0 ? b >> 4 : b & 0x0F;
  }

  // Must stay declared before e, which is bound to its engine during construction.
  DriverFixture d{'T'};
  Engine& e = d.e;
};

// Picture colour 5 must come out as 12, never as 3, the second of its pair. The odd pixel (9, 2)
// lands at (49, 102) and shares its byte with x = 48, so the test also catches a swap of the two
// halves.
TEST_F(TandyDriver, TheFirstByteOfAPairIsThePixelsColourOnEveryRow) {
  d.f.set_colour_pair(0, 5, 12, 3);
  d.f.set_colour_pair(0, 6, 1, 15);
  const auto w = d.picture(4);
  w.fill(16, 5);
  w.set(9, 2, 6);
  show_picture_rect(e, 40, 100, 16, 4);
  for (int y = 100; y < 104; ++y) {
    for (int x = 40; x < 56; ++x) EXPECT_EQ(colour(x, y), x == 49 && y == 102 ? 1 : 12) << x << "," << y;
  }
  EXPECT_EQ(colour(39, 100), 0);
  EXPECT_EQ(colour(56, 100), 0);
}

TEST_F(TandyDriver, RowsLieInFourBanksOf2000h) {
  d.f.set_colour_pair(0, 1, 7, 0);
  d.picture(6).fill(8, 1);
  show_picture_rect(e, 0, 0, 8, 6);
  std::vector<std::size_t> written;
  // Colour 7 makes both halves of a written byte non-zero, so a non-zero byte marks exactly where
  // the driver wrote.
  for (std::size_t at = 0; at < memory().size(); ++at) {
    if (memory()[at] != 0) written.push_back(at);
  }
  // Rows 0 and 4 in bank 0, 1 and 5 in bank 1, 2 in bank 2, 3 in bank 3.
  const std::vector<std::size_t> expected{
      0,      1,      2,      3,      160,          161,          162,          163,
      0x2000, 0x2001, 0x2002, 0x2003, 0x2000 + 160, 0x2000 + 161, 0x2000 + 162, 0x2000 + 163,
      0x4000, 0x4001, 0x4002, 0x4003, 0x6000,       0x6001,       0x6002,       0x6003};
  EXPECT_EQ(written, expected);
  EXPECT_EQ(memory()[0], 0x77);
}

TEST_F(TandyDriver, ShowSceneCopiesExactlyRows0To143) {
  d.fill_display(0xA5, TandyAdapter::MEMORY_BYTES);
  d.busy_picture(320, 144);
  prepare_scene(e);
  const std::uint8_t* copy = d.f.screen_copy_block();
  show_scene(e);
  std::vector<bool> scene(TandyAdapter::MEMORY_BYTES, false);
  for (int y = 0; y < 144; ++y) {
    for (std::size_t b = 0; b < 160; ++b) scene[row_start(y) + b] = true;
  }
  // The comparison also covers the bytes no row uses: 50 rows of 160 fill 8000 of a bank's 8192.
  for (std::size_t at = 0; at < TandyAdapter::MEMORY_BYTES; ++at) {
    ASSERT_EQ(memory()[at], scene[at] ? copy[at] : 0xA5) << "offset " << at;
  }
}

TEST_F(TandyDriver, GlyphsAreDrawnInTheTextColourOnColour0) {
  // The font starts at character 32, so 51h becomes glyph 49, whose eight rows begin at FONT[392].
  constexpr std::uint16_t GLYPH_Q = 0x51 - 32;
  d.fill_display(0xFF, TandyAdapter::MEMORY_BYTES);
  e.text.text_colour = 9;
  e.text.text_row = 24;
  e.text.text_column = 39;
  draw_glyph(e, GLYPH_Q);
  for (int k = 0; k < 8; ++k) {
    for (int x = 0; x < 8; ++x) {
      // The top bit of a font row is its leftmost pixel.
      const bool set = (FONT[8 * GLYPH_Q + k] >> (7 - x)) & 1;
      EXPECT_EQ(colour(312 + x, 192 + k), set ? 9 : 0) << x << "," << k;
    }
  }
  // The pixel just left of the cell keeps the fill, and the cursor wraps inside row 24.
  EXPECT_EQ(colour(311, 192), 15);
  EXPECT_EQ(e.text.text_row, 24);
  EXPECT_EQ(e.text.text_column, 0);
}

TEST_F(TandyDriver, TheTextWindowIsClearedAndNothingElse) {
  d.fill_display(0xFF, TandyAdapter::MEMORY_BYTES);
  clear_text_window(e);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      // Text rows 18 to 23 and columns 10 to 38, at 8 pixels a cell.
      const bool inside = y >= 144 && y < 192 && x >= 80 && x < 312;
      ASSERT_EQ(colour(x, y), inside ? 0 : 15) << x << "," << y;
    }
  }
}

TEST_F(TandyDriver, ThePointerIsARingOfColour14WithItsCornersShowingTheBackground) {
  d.f.set_colour_pair(0, 1, 5, 0);
  d.picture(200).fill(320, 1);
  show_picture_rect(e, 0, 0, 320, 200);
  e.game.pointer_row = 1;
  e.game.pointer_column = 38;
  paint_pointer(e);
  const char* const ring[8] = {"BB1111BB", "BB1111BB", "11000011", "11000011",
                               "11000011", "11000011", "BB1111BB", "BB1111BB"};
  for (int r = 0; r < 8; ++r) {
    for (int x = 0; x < 8; ++x) {
      const char c = ring[r][x];
      // Cell (1, 38) starts at pixel (304, 8); B is the picture's colour 5, and 0 is the black
      // inside the ring.
      EXPECT_EQ(colour(304 + x, 8 + r), c == 'B' ? 5 : c == '1' ? 14 : 0) << x << "," << r;
    }
  }
}

TEST_F(TandyDriver, TheModesAreTheBiosGraphicsAndTextModes) {
  EXPECT_TRUE(adapter().graphics_mode());
  EXPECT_EQ(e.display.row_offsets[5], 0x2000 + 160);
  EXPECT_EQ(e.display.row_offsets[4], 160);
  leave_graphics(e);
  EXPECT_FALSE(adapter().graphics_mode());
}

}  // namespace
}  // namespace vorn2
