#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "display/display_driver.h"
#include "display/driver_fixture.h"
#include "display/font.h"
#include "display/glyph_expand.h"
#include "platform/adapters/hercules_adapter.h"

namespace vorn2 {
namespace {

using test::DriverFixture;
using test::log_ports;
using test::PortLog;

constexpr std::uint16_t CRTC_INDEX = 0x3B4, CRTC_DATA = 0x3B5, MODE_CONTROL = 0x3B8, CONFIGURATION = 0x3BF;

std::size_t line_start(int line) {
  return 0x2000 * static_cast<std::size_t>(line % 4) + 90 * static_cast<std::size_t>(line / 4);
}

// The port writes of a mode switch to `mode_control` and the twelve CRTC values.
PortLog mode_switch(std::uint8_t mode_control, const std::vector<std::uint8_t>& crtc) {
  // The first mode write leaves out bit 3, which turns the video signal on, and the last one adds
  // it. The screen is therefore dark while the CRTC timings change. The order is part of what the
  // tests compare.
  PortLog log{{CONFIGURATION, 0x01}, {MODE_CONTROL, mode_control}};
  for (std::size_t i = 0; i < crtc.size(); ++i) {
    log.emplace_back(CRTC_INDEX, static_cast<std::uint8_t>(i));
    log.emplace_back(CRTC_DATA, crtc[i]);
  }
  log.emplace_back(MODE_CONTROL, static_cast<std::uint8_t>(mode_control | 0x08));
  return log;
}

class HerculesDriver : public ::testing::Test {
 protected:
  HerculesAdapter& adapter() { return dynamic_cast<HerculesAdapter&>(*d.m.video); }
  const std::vector<std::uint8_t>& memory() { return adapter().memory(); }
  // The byte at the lower address holds the left-hand pixels, so it becomes the high half.
  std::uint16_t word_at(std::size_t at) { return static_cast<std::uint16_t>(memory()[at] << 8 | memory()[at + 1]); }

  DriverFixture d{'H'};
  Engine& e = d.e;
};

TEST_F(HerculesDriver, LogicalRow0StartsAt4000hPlus1625) {
  d.f.set_colour_pair(0, 1, 8, 8);
  d.picture(1).fill(8, 1);
  show_picture_rect(e, 0, 0, 8, 1);
  std::vector<std::size_t> written;
  for (std::size_t at = 0; at < memory().size(); ++at) {
    if (memory()[at] != 0) written.push_back(at);
  }
  EXPECT_EQ(written, (std::vector<std::size_t>{0x4000 + 1625, 0x4000 + 1626}));
  EXPECT_EQ(e.display.row_offsets[0], 0x4000 + 1625);
  EXPECT_EQ(e.display.row_offsets[199], line_start(273) + 5);
}

TEST_F(HerculesDriver, EnterGraphicsProgramsTheCardAndClearsAllOfPage0) {
  d.fill_display(0xFF, HerculesAdapter::MEMORY_BYTES);
  PortLog log;
  log_ports(d.m, {CRTC_INDEX, CRTC_DATA, MODE_CONTROL, CONFIGURATION}, log);
  // Set so that the reset to 0 by enter_graphics can be seen.
  e.display.pointer_shown = 1;
  enter_graphics(e);
  EXPECT_EQ(log, mode_switch(0x02, {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x58, 0x58, 0x02, 0x03, 0x00, 0x00}));
  EXPECT_TRUE(adapter().graphics_shown());
  EXPECT_EQ(e.display.pointer_shown, 0);
  EXPECT_TRUE(std::all_of(memory().begin(), memory().begin() + 0x8000, [](std::uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(memory().begin() + 0x8000, memory().end(), [](std::uint8_t b) { return b == 0xFF; }))
      << "page 1 is not the driver's";
}

TEST_F(HerculesDriver, LeaveGraphicsShowsTwoThousandBlankTextCells) {
  d.fill_display(0xFF, HerculesAdapter::MEMORY_BYTES);
  PortLog log;
  log_ports(d.m, {CRTC_INDEX, CRTC_DATA, MODE_CONTROL, CONFIGURATION}, log);
  leave_graphics(e);
  EXPECT_EQ(log, mode_switch(0x20, {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C}));
  EXPECT_TRUE(adapter().text_shown());
  for (std::size_t cell = 0; cell < 2000; ++cell) {
    ASSERT_EQ(memory()[2 * cell], 0x20) << cell;
    ASSERT_EQ(memory()[2 * cell + 1], 0x07) << cell;
  }
  // The first byte after the 80 x 25 cells of two bytes each keeps the fill value.
  EXPECT_EQ(memory()[4000], 0xFF);
}

TEST_F(HerculesDriver, ShowSceneTouchesOnlyLines74To217Bytes5To84) {
  d.fill_display(0xA5, HerculesAdapter::MEMORY_BYTES);
  d.busy_picture(320, 144);
  prepare_scene(e);
  const std::uint8_t* copy = d.f.screen_copy_block();
  show_scene(e);
  std::vector<int> source(HerculesAdapter::MEMORY_BYTES, -1);  // offset in the copy, or -1
  for (int line = 74; line <= 217; ++line) {
    for (int b = 5; b <= 84; ++b) source[line_start(line) + static_cast<std::size_t>(b)] = 80 * (line - 74) + b - 5;
  }
  for (std::size_t at = 0; at < HerculesAdapter::MEMORY_BYTES; ++at) {
    const int from = source[at];
    ASSERT_EQ(memory()[at], from < 0 ? 0xA5 : copy[from]) << "offset " << at;
  }
}

TEST_F(HerculesDriver, TextAndThePointerAreTheCgaDriversOnTheHerculesLines) {
  constexpr std::uint16_t GLYPH_0 = 0x30 - 32;
  e.text.text_colour = 15;
  e.text.text_row = 0;
  e.text.text_column = 1;
  draw_glyph(e, GLYPH_0);
  e.text.text_colour = 4;
  // The first draw moved the cursor to column 2, so this glyph lands in bytes 9 and 10. Colour 15
  // gives lit pixels on dark, and colour 4 gives the inverse.
  draw_glyph(e, GLYPH_0);
  for (int k = 0; k < 8; ++k) {
    const std::uint16_t glyph = expand_glyph_row(FONT[8 * GLYPH_0 + k]);
    EXPECT_EQ(word_at(line_start(74 + k) + 7), glyph) << k;
    EXPECT_EQ(word_at(line_start(74 + k) + 9), static_cast<std::uint16_t>(~glyph)) << k;
  }
  d.fill_display(0xFF, HerculesAdapter::MEMORY_BYTES);
  clear_text_window(e);
  // Text columns 10 to 38 are bytes 25 to 82 once the indent is added. The last two checks are
  // just past the right and bottom edges.
  EXPECT_EQ(memory()[line_start(74 + 144) + 25], 0);
  EXPECT_EQ(memory()[line_start(74 + 191) + 82], 0);
  EXPECT_EQ(memory()[line_start(74 + 191) + 83], 0xFF);
  EXPECT_EQ(memory()[line_start(74 + 192) + 25], 0xFF);
  e.game.pointer_row = 23;
  e.game.pointer_column = 1;
  paint_pointer(e);
  // The cell lies left of the text window, so it still holds FFFFh: FFFFh & 07E0h | 381Ch = 3FFCh.
  EXPECT_EQ(word_at(line_start(74 + 184 + 3) + 7), 0x3FFC);  // mask 07E0 over lit, shape 381C
}

}  // namespace
}  // namespace vorn2
