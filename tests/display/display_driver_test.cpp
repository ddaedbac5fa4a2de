/*
 * Checks how a driver is chosen by letter, how a word is split over two ports, and how the display
 * services reach the driver in force. Selection is judged by the settings it leaves in the
 * engine's display state. For the services, a recording driver is put in that state, and each of
 * its operations appends a word to one shared string, so the string shows both which operations
 * ran and in what order.
 */
#include "display/display_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/engine.h"
#include "platform/ports.h"

namespace vorn2 {
namespace {

TEST(DriverSelection, EachLetterFixesTheSegmentAndBlockSizes) {
  const struct {
    char letter;
    std::uint16_t segment, picture_paragraphs, copy_paragraphs;
  } cases[] = {
      {'E', 0xA000, 4000, 4000}, {'C', 0xB800, 2048, 2048}, {'A', 0xB800, 4000, 4000},
      {'T', 0xB800, 2048, 2048}, {'H', 0xB000, 2048, 2048},
  };
  for (const auto& c : cases) {
    Machine m({});
    Engine e(m);
    // A new engine already holds A000h, so without this the 'E' case would pass even if the
    // selection never wrote the segment.
    e.display.display_segment = 0;
    EXPECT_TRUE(select_driver(e, c.letter)) << c.letter;
    EXPECT_EQ(e.display.display_segment, c.segment) << c.letter;
    EXPECT_EQ(e.display.picture_block_size, c.picture_paragraphs) << c.letter;
    EXPECT_EQ(e.display.screen_copy_size, c.copy_paragraphs) << c.letter;
  }
}

TEST(DriverSelection, EgaIsInForceUntilALetterChoosesAndOtherLettersAreRefused) {
  Machine m({});
  Engine e(m);
  EXPECT_EQ(&active_driver(e), &EGA_DRIVER);
  // Lower-case 'e' is refused too: letters match by exact case. A refusal must leave the driver,
  // segment and sizes as they were.
  for (const char letter : {'e', 'X', '\0'}) {
    EXPECT_FALSE(select_driver(e, letter)) << int{letter};
  }
  EXPECT_EQ(&active_driver(e), &EGA_DRIVER);
  EXPECT_EQ(e.display.display_segment, 0xA000);
  EXPECT_EQ(e.display.picture_block_size, 4000);
  EXPECT_EQ(e.display.screen_copy_size, 4000);
}

TEST(WritePortPair, LowByteToThePortThenHighByteToTheNext) {
  Machine m({});
  Engine e(m);
  std::vector<std::pair<std::uint16_t, std::uint8_t>> writes;
  // Both ports log to one list, so the order between them is kept: 0F02h gives 02h at 300h, then
  // 0Fh at 301h.
  for (const std::uint16_t port : {std::uint16_t{0x300}, std::uint16_t{0x301}}) {
    attach_port(m, port, nullptr, [&writes, port](std::uint8_t v) { writes.emplace_back(port, v); });
  }
  write_port_pair(e, 0x300, 0x0F02);
  const std::vector<std::pair<std::uint16_t, std::uint8_t>> expected{{0x300, 0x02}, {0x301, 0x0F}};
  EXPECT_EQ(writes, expected);
}

// A driver whose operations only note that they were called.
std::string calls;
// The entries are matched to the driver's members by position, so their order must follow the
// struct's.
const DisplayDriver RECORDING_DRIVER{
    [](Engine&) { calls += "enter "; },
    [](Engine&) { calls += "leave "; },
    [](Engine&, std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h) {
      calls += "rect(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
               std::to_string(h) + ") ";
    },
    [](Engine&, std::uint16_t g) { calls += "glyph(" + std::to_string(g) + ") "; },
    [](Engine&) { calls += "show_scene "; },
    [](Engine&) { calls += "prepare_scene "; },
    [](Engine&) { calls += "prepare_full "; },
    [](Engine&) { calls += "show_full "; },
    [](Engine&) { calls += "clear "; },
    [](Engine&) { calls += "draw_pointer "; },
    [](Engine&) { calls += "restore "; },
    [](Engine&) { calls += "save "; },
};

TEST(DriverOperations, TheServicesCallTheActiveDriver) {
  Machine m({});
  Engine e(m);
  e.display.driver = &RECORDING_DRIVER;
  calls.clear();
  enter_graphics(e);
  leave_graphics(e);
  show_picture_rect(e, 8, 144, 320, 56);
  draw_glyph(e, 33);
  show_scene(e);
  prepare_scene(e);
  prepare_full_screen(e);
  show_full_screen(e);
  clear_text_window(e);
  EXPECT_EQ(calls, "enter leave rect(8,144,320,56) glyph(33) show_scene prepare_scene prepare_full show_full clear ");
  calls.clear();
  // The save must come before the drawing, or the restore would bring the pointer back with the
  // cell.
  e.display.pointer_shown = 0;
  paint_pointer(e);
  erase_pointer(e);
  EXPECT_EQ(calls, "save draw_pointer restore ");
  EXPECT_EQ(e.display.pointer_shown, 0);
}

}  // namespace
}  // namespace vorn2
