/*
 * Runs the display services against an emulated CGA card and compares what they leave in its video
 * memory with values worked out from pixel positions. The fixture has already entered graphics
 * mode when a test begins. A drawing test then puts a picture or fill pattern in place, calls the
 * service and reads the memory back through the helpers of the test class, which share one address
 * rule of 80 bytes a row with even and odd rows in separate banks. The last test covers the mode
 * switches instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "display/display_driver.h"
#include "display/driver_fixture.h"
#include "display/font.h"
#include "display/glyph_expand.h"
#include "display/pointer_image.h"
#include "platform/adapters/cga_adapter.h"
#include "platform/bios.h"

namespace vorn2 {
namespace {

using test::DriverFixture;

constexpr std::size_t ODD_BANK = 0x2000;

// Rows 2n and 2n + 1 have the same offset, 80n, within their banks, so y = 3 gives 2000h + 80 =
// 8272.
std::size_t row_start(int y) { return (y % 2 == 1 ? ODD_BANK : 0) + 80 * static_cast<std::size_t>(y / 2); }

class CgaDriver : public ::testing::Test {
 protected:
  // The cast to a reference throws if the fixture's card is not the CGA one. The result refers to
  // the adapter's own memory, so a later call sees later drawing.
  const std::vector<std::uint8_t>& memory() { return dynamic_cast<CgaAdapter&>(*d.m.video).memory(); }
  // Bit 7 is the leftmost of the eight pixels in a byte: x = 9 is bit 6 of byte 1.
  bool lit(int x, int y) { return (memory()[row_start(y) + x / 8] >> (7 - x % 8)) & 1; }
  // The first byte goes into the high half, which puts the leftmost pixel in bit 15 as in an
  // expanded glyph row.
  std::uint16_t word_at(std::size_t at) { return static_cast<std::uint16_t>(memory()[at] << 8 | memory()[at + 1]); }

  DriverFixture d{'C'};
  Engine& e = d.e;
};

TEST_F(CgaDriver, PairsLightDisplayPixelsByTheColourFileNumbers) {
  // In these cases the numbers 8, 12 and 15 light a display pixel and 0 and 7 leave it dark.
  const struct {
    std::uint8_t first, second;
    bool lit_even_left, lit_even_right;  // row 0; row 1 has the two exchanged
  } cases[] = {{15, 0, true, false}, {8, 8, true, true}, {7, 7, false, false}, {0, 12, false, true}};
  // Sixteen logical pixels become 32 display pixels, a pair for each, hence the loop to 32 below.
  d.picture(2).fill(16, 1);
  for (const auto& c : cases) {
    d.f.set_colour_pair(0, 1, c.first, c.second);
    show_picture_rect(e, 0, 0, 16, 2);
    for (int x = 0; x < 32; ++x) {
      const bool left = x % 2 == 0;
      EXPECT_EQ(lit(x, 0), left ? c.lit_even_left : c.lit_even_right) << int{c.first} << "/" << int{c.second};
      EXPECT_EQ(lit(x, 1), left ? c.lit_even_right : c.lit_even_left) << int{c.first} << "/" << int{c.second};
    }
  }
}

TEST_F(CgaDriver, EvenRowsGoToTheFirstBankAndOddRowsToTheSecond) {
  d.f.set_colour_pair(0, 1, 8, 8);
  d.picture(3).fill(8, 1);
  // Logical x = 16 is display pixel 32 and so byte 4; eight logical pixels fill two bytes in each
  // row.
  show_picture_rect(e, 16, 0, 8, 3);
  std::vector<std::size_t> written;
  for (std::size_t at = 0; at < memory().size(); ++at) {
    if (memory()[at] != 0) written.push_back(at);
  }
  const std::vector<std::size_t> expected{4, 5, 84, 85, 0x2004, 0x2005};  // rows 0, 2 and 1
  EXPECT_EQ(written, expected);
  EXPECT_EQ(e.display.row_offsets[1], 0x2000);
  EXPECT_EQ(e.display.row_offsets[2], 80);
  EXPECT_EQ(e.display.row_offsets[199], 0x2000 + 80 * 99);
}

TEST_F(CgaDriver, Colour15IsLitOnDarkAndEveryOtherColourDarkOnLit) {
  constexpr std::uint16_t GLYPH_A = 0x41 - 32;
  for (const int colour : {15, 1, 0, 14}) {
    // The pattern is neither all dark nor all lit, so a byte the glyph should replace or should
    // leave alone gives itself away.
    d.fill_display(0x5A, CgaAdapter::MEMORY_BYTES);
    e.text.text_colour = static_cast<std::int16_t>(colour);
    e.text.text_row = 3;
    // Column 39 is the last of a row, bytes 78 and 79, so drawing there must also move the cursor
    // to column 0 of the next row.
    e.text.text_column = 39;
    draw_glyph(e, GLYPH_A);
    for (int k = 0; k < 8; ++k) {
      const std::uint16_t glyph = expand_glyph_row(FONT[8 * GLYPH_A + k]);
      const std::uint16_t expected = colour == 15 ? glyph : static_cast<std::uint16_t>(~glyph);
      EXPECT_EQ(word_at(row_start(24 + k) + 78), expected) << "colour " << colour << " row " << k;
    }
    EXPECT_EQ(memory()[row_start(24) + 77], 0x5A);
    EXPECT_EQ(e.text.text_row, 4);
    EXPECT_EQ(e.text.text_column, 0);
  }
}

TEST_F(CgaDriver, ShowSceneCopiesEachBankOfTheSceneAndLeavesTheRestAlone) {
  d.fill_display(0xA5, CgaAdapter::MEMORY_BYTES);
  d.busy_picture(320, 144);
  prepare_scene(e);
  const std::uint8_t* copy = d.f.screen_copy_block();
  show_scene(e);
  for (std::size_t at = 0; at < CgaAdapter::MEMORY_BYTES; ++at) {
    const std::size_t bank = at / ODD_BANK;
    const std::size_t in_bank = at % ODD_BANK;
    // A bank receives 72 of the 144 rows, 72 * 80 = 5760 bytes. Offset 2000h therefore takes
    // copy[5760], and the bytes from 5760 to the end of a bank keep the fill.
    const std::uint8_t expected = in_bank < 5760 ? copy[bank * 5760 + in_bank] : 0xA5;
    ASSERT_EQ(memory()[at], expected) << "offset " << at;
  }
  // The copy holds the even rows first, then the odd rows.
  show_picture_rect(e, 0, 0, 320, 144);
  for (int y : {0, 1, 2, 143}) {
    const std::size_t packed = (y % 2 == 1 ? 5760 : 0) + 80 * static_cast<std::size_t>(y / 2);
    EXPECT_TRUE(
        std::equal(copy + packed, copy + packed + 80, memory().begin() + static_cast<std::ptrdiff_t>(row_start(y))))
        << "row " << y;
  }
}

TEST_F(CgaDriver, TheTextWindowIsClearedAndNothingElse) {
  d.fill_display(0xFF, CgaAdapter::MEMORY_BYTES);
  clear_text_window(e);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) {
      // In text cells of 16 by 8 display pixels this is columns 10 to 38 and rows 18 to 23; column
      // 39 stays outside.
      const bool inside = y >= 144 && y < 192 && x >= 160 && x < 624;
      ASSERT_EQ(lit(x, y), !inside) << x << "," << y;
    }
  }
}

TEST_F(CgaDriver, ThePointerLightsItsShapeAndDarkensTheRestOfItsMask) {
  e.game.pointer_row = 2;
  e.game.pointer_column = 3;
  // The dark background shows which bits the shape lights, and the lit one shows which bits the
  // mask clears.
  for (const std::uint8_t background : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
    d.fill_display(background, CgaAdapter::MEMORY_BYTES);
    paint_pointer(e);
    for (int i = 0; i < 16; ++i) {
      const std::uint8_t expected = static_cast<std::uint8_t>((background & POINTER_MASK[static_cast<std::size_t>(i)]) |
                                                              POINTER_SHAPE[static_cast<std::size_t>(i)]);
      // The cell is two bytes wide and eight rows high: row 2, column 3 begins at y = 16, byte 6,
      // and i = 5 is the right byte of y = 18.
      EXPECT_EQ(memory()[row_start(16 + i / 2) + 6 + i % 2], expected) << "byte " << i;
      EXPECT_EQ(e.display.pointer_save_area[static_cast<std::size_t>(i)], background);
    }
  }
}

TEST_F(CgaDriver, TheModesAreTheBiosGraphicsAndTextModes) {
  auto& adapter = dynamic_cast<CgaAdapter&>(*d.m.video);
  // Read after the fixture has entered graphics, so the last check compares the same mode before
  // and after a round trip through text mode.
  const std::uint8_t equipment = bios_read_equipment_byte(d.m);
  EXPECT_TRUE(adapter.graphics_mode());
  e.display.pointer_shown = 1;
  leave_graphics(e);
  EXPECT_FALSE(adapter.graphics_mode());
  EXPECT_EQ(e.display.pointer_shown, 0);
  e.display.pointer_shown = 1;
  enter_graphics(e);
  EXPECT_TRUE(adapter.graphics_mode());
  EXPECT_EQ(e.display.pointer_shown, 0);
  EXPECT_EQ(bios_read_equipment_byte(d.m), equipment);
}

}  // namespace
}  // namespace vorn2
