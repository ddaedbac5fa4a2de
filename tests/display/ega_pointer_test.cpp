/*
 * Checks the EGA driver's pointer pixel by pixel against the shape and mask words below, on
 * screens of one flat colour. Painting the pointer saves its cell in `pointer_save_area` and draws
 * from there; erasing puts the saved cell back. While `pointer_shown` is 1 a drawing operation
 * must also renew the saved cell, which is checked against a second screen where the same
 * operation ran with no pointer up.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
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

// The pointer image as the description of the 640-wide displays gives it.
constexpr std::array<std::uint16_t, 8> SHAPE{0x0000, 0x03C0, 0x03C0, 0x381C, 0x381C, 0x03C0, 0x03C0, 0x0000};
// Bit 15 is the leftmost pixel, and a set bit keeps the background whatever the shape says. Row 3
// pairs 0x07E0 with 0x381C: pixels 5 to 10 show the background, 2 to 4 and 11 to 13 colour 14, and
// the remaining four colour 0.
constexpr std::array<std::uint16_t, 8> MASK{0xF00F, 0xE007, 0x8001, 0x07E0, 0x07E0, 0x8001, 0xF00F, 0xF81F};

// A screen in one flat colour, with the pointer's cell at (row, column).
struct PointerScreen {
  // Entering graphics resets `pointer_shown` to 0, so a test that wants the pointer shown sets the
  // flag after construction. The cell is only recorded here; no pointer is painted yet.
  explicit PointerScreen(int colour, std::int16_t row = 5, std::int16_t column = 6) {
    enter_graphics(e);
    paint(colour);
    e.game.pointer_row = row;
    e.game.pointer_column = column;
  }
  void paint(int colour) {
    PictureWriter{f.picture_block(), 200}.fill(320, colour);
    show_picture_rect(e, 0, 0, 320, 200);
  }
  int pixel(int x, int y) { return display_pixel(ega(f.machine), x, y); }
  // Checks the pointer's cell: the shape in colour 14 and colour 0 where the
  // mask is clear, `background` where it is set.
  void expect_pointer_over(int background, const std::string& what) {
    const int x0 = 16 * e.game.pointer_column;
    const int y0 = 8 * e.game.pointer_row;
    for (int r = 0; r < 8; ++r) {
      for (int i = 0; i < 16; ++i) {
        const int bit = 15 - i;
        const int expected = (MASK[r] >> bit) & 1 ? background : ((SHAPE[r] >> bit) & 1 ? 14 : 0);
        ASSERT_EQ(pixel(x0 + i, y0 + r), expected) << what << ": row " << r << " pixel " << i;
      }
    }
  }

  // Declared before `e`, which binds to its engine: members are initialised in this order.
  EngineFixture f;
  Engine& e = f.engine;
};

TEST(EgaDriverPointer, TheShapeShowsInColour14OverTheCell) {
  PointerScreen s(1);
  const std::vector<std::uint8_t> clean = ega(s.f.machine).vram();
  s.e.display.pointer_shown = 1;
  paint_pointer(s.e);
  s.expect_pointer_over(1, "painted");
  // The cell covers x 96 to 111 and y 40 to 47, so these two pixels lie just outside its left and
  // right edges.
  EXPECT_EQ(s.pixel(16 * 6 - 1, 40), 1);
  EXPECT_EQ(s.pixel(16 * 7, 47), 1);
  // Drawn from the save area, never from the display: drawing again changes nothing.
  active_driver(s.e).draw_pointer(s.e);
  s.expect_pointer_over(1, "drawn twice");
  erase_pointer(s.e);
  EXPECT_EQ(ega(s.f.machine).vram(), clean);
}

TEST(EgaDriverPointer, APointerCellOffTheScreenIsNeverTouched) {
  const std::array<std::int16_t, 2> cells[] = {{25, 0}, {0, 40}, {-1, 0}, {0, -1}};
  for (const auto& [row, column] : cells) {
    PointerScreen s(3, row, column);
    s.e.display.pointer_save_area.fill(0xA5);
    const std::vector<std::uint8_t> before = ega(s.f.machine).vram();
    paint_pointer(s.e);
    erase_pointer(s.e);
    EXPECT_EQ(ega(s.f.machine).vram(), before) << row << "," << column;
    for (const std::uint8_t b : s.e.display.pointer_save_area) ASSERT_EQ(b, 0xA5);
  }
}

// Each drawing operation of the pointer rule, drawing over the pointer's cell
// (row, column) on a screen of colour 1.
struct Operation {
  const char* name;
  std::int16_t row, column;
  std::function<void(PointerScreen&)> run;
};

// The pointer's cell has to lie inside what the operation draws: row 20 starts at y 160, below the
// 144-row scene, so `show_scene` uses row 10 instead.
const Operation OPERATIONS[] = {
    {"show_picture_rect", 20, 15, [](PointerScreen& s) { s.paint(2); }},
    {"draw_glyph", 20, 15,
     [](PointerScreen& s) {
       s.e.text.text_row = 20;
       s.e.text.text_column = 15;
       s.e.text.text_colour = 2;
       draw_glyph(s.e, 0x40 - 32);
     }},
    {"show_scene", 10, 15,
     [](PointerScreen& s) {
       PictureWriter{s.f.picture_block(), 144}.fill(320, 2);
       prepare_scene(s.e);
       show_scene(s.e);
     }},
    {"show_full_screen", 20, 15,
     [](PointerScreen& s) {
       PictureWriter{s.f.picture_block(), 200}.fill(320, 2);
       prepare_full_screen(s.e);
       show_full_screen(s.e);
     }},
    {"clear_text_window", 20, 15, [](PointerScreen& s) { clear_text_window(s.e); }},
};

TEST(EgaDriverPointer, AShownPointerStaysOverNewDrawingAndErasesToIt) {
  for (const Operation& op : OPERATIONS) {
    PointerScreen hidden(1, op.row, op.column);
    op.run(hidden);

    PointerScreen shown(1, op.row, op.column);
    shown.e.display.pointer_shown = 1;
    paint_pointer(shown.e);
    op.run(shown);
    // Where the mask lets the background through, the new drawing shows.
    const int x0 = 16 * op.column;
    const int y0 = 8 * op.row;
    for (int r = 0; r < 8; ++r) {
      for (int i = 0; i < 16; ++i) {
        const int bit = 15 - i;
        const int expected = (MASK[r] >> bit) & 1 ? hidden.pixel(x0 + i, y0 + r) : ((SHAPE[r] >> bit) & 1 ? 14 : 0);
        ASSERT_EQ(shown.pixel(x0 + i, y0 + r), expected) << op.name << " row " << r << " pixel " << i;
      }
    }
    // Row 0 of the mask, 0xF00F, lets the background through at pixel 15. If that pixel were still
    // colour 1, the operation would have missed the cell and the checks above would mean little.
    EXPECT_NE(hidden.pixel(x0 + 15, y0), 1) << op.name << " does not draw over the cell";
    EXPECT_EQ(shown.e.display.pointer_shown, 1) << op.name;
    erase_pointer(shown.e);
    EXPECT_EQ(ega(shown.f.machine).vram(), ega(hidden.f.machine).vram()) << op.name;
  }
}

TEST(EgaDriverPointer, AHiddenPointerLeavesTheSaveAreaAlone) {
  for (const Operation& op : OPERATIONS) {
    PointerScreen s(1, op.row, op.column);
    // A filler pattern, so that a cell saved by mistake would show.
    s.e.display.pointer_save_area.fill(0x5A);
    op.run(s);
    for (const std::uint8_t b : s.e.display.pointer_save_area) ASSERT_EQ(b, 0x5A) << op.name;
  }
}

}  // namespace
}  // namespace vorn2
