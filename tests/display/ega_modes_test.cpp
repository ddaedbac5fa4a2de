/*
 * Checks the state the EGA driver leaves in the card and the BIOS data when it switches modes or
 * draws. The tests set a field, flag or byte to a value that the next service has to change, call
 * the service, and read the adapter's registers, planes or equipment byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "display/display_driver.h"
#include "display/ega_screen.h"
#include "platform/bios.h"
#include "platform/memory.h"
#include "support/engine_fixture.h"

namespace vorn2 {
namespace {

using test::ega;
using test::EngineFixture;

TEST(EgaModes, EnteringGraphicsClearsTheDisplayAndFillsTheRowOffsets) {
  EngineFixture f;
  Engine& e = f.engine;
  memory_write8(f.machine, 0xA000, 100, 0x77);
  e.display.pointer_shown = 1;
  // All bits are set beforehand so that both the cleared and the kept ones can be seen.
  bios_write_equipment_byte(f.machine, 0xFF);
  enter_graphics(e);
  EXPECT_TRUE(ega(f.machine).graphics_mode());
  const auto dump = ega(f.machine).vram();
  EXPECT_TRUE(std::all_of(dump.begin(), dump.end(), [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(e.display.pointer_shown, 0);
  for (int y = 0; y < 200; ++y) ASSERT_EQ(e.display.row_offsets[y], 80 * y);
  EXPECT_EQ(bios_read_equipment_byte(f.machine), 0xCF);  // bits 4 and 5 cleared, the rest kept
}

TEST(EgaModes, LeavingGraphicsSetsTheTextModeAndItsCursor) {
  EngineFixture f;
  Engine& e = f.engine;
  enter_graphics(e);
  e.display.pointer_shown = 1;
  // 21h has bits 5 and 0 set; leaving graphics clears bits 4 and 5 as entering does, which gives
  // 01h.
  bios_write_equipment_byte(f.machine, 0x21);
  leave_graphics(e);
  EXPECT_FALSE(ega(f.machine).graphics_mode());
  EXPECT_EQ(f.machine.cursor_shape, 0x0607);
  EXPECT_EQ(e.display.pointer_shown, 0);
  EXPECT_EQ(bios_read_equipment_byte(f.machine), 0x01);
}

TEST(EgaModes, EveryWritingOperationSetsTheMapMaskItself) {
  EngineFixture f;
  Engine& e = f.engine;
  enter_graphics(e);
  e.text.text_colour = 4;
  draw_glyph(e, 0x41 - 32);
  // The mask has one bit for each plane, and colour 4 is plane 2 alone.
  EXPECT_EQ(ega(f.machine).map_mask(), 4);
  clear_text_window(e);
  EXPECT_EQ(ega(f.machine).map_mask(), 0x0F);
  // A glyph after the window clear, drawn in plane 2 only, leaves planes 0, 1, 3 clear.
  e.text.text_row = 0;
  e.text.text_column = 0;
  draw_glyph(e, 0x41 - 32);
  EXPECT_EQ(ega(f.machine).plane(2)[80], 0x0F);  // row 1 of "A": 3Ch doubled, left byte
  for (int p : {0, 1, 3}) EXPECT_EQ(ega(f.machine).plane(p)[80], 0) << p;
  prepare_full_screen(e);
  show_full_screen(e);
  // The full-screen copy ends with plane 0 alone enabled, so a later operation that relied on the
  // mask it found would lose three planes.
  EXPECT_EQ(ega(f.machine).map_mask(), 0x01);
  e.game.pointer_row = 3;
  paint_pointer(e);
  EXPECT_EQ(ega(f.machine).read_map(), 0);
}

}  // namespace
}  // namespace vorn2
