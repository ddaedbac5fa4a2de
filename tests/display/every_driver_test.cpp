/*
 * Runs one set of display checks against five drivers, chosen by letter. To stay independent of a
 * driver's memory layout, the tests draw by two routes, or look before and after a step, and
 * compare the whole of `vram()`. Pictures reach the display either directly with
 * `show_picture_rect` or in two steps, a prepare call that fills the copy block and a show call
 * that draws it. The pointer relies on `pointer_save_area`, which has to hold the current
 * background of its cell while the pointer is up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "display/display_driver.h"
#include "display/driver_fixture.h"

namespace vorn2 {
namespace {

using test::DriverFixture;

// What every driver promises, seen through the adapter's memory.
class EveryDriver : public ::testing::TestWithParam<char> {
 protected:
  std::vector<std::uint8_t> vram() { return d.vram(); }
  bool blank(const std::vector<std::uint8_t>& v) {
    return std::all_of(v.begin(), v.end(), [](std::uint8_t b) { return b == 0; });
  }

  DriverFixture d{GetParam()};
  Engine& e = d.e;
};

TEST_P(EveryDriver, RectAndPreparedCopiesGiveTheSameDisplayMemory) {
  for (const int rows : {200, 144}) {
    d.busy_picture(320, rows);
    show_picture_rect(e, 0, 0, 320, static_cast<std::uint16_t>(rows));
    const std::vector<std::uint8_t> direct = vram();
    enter_graphics(e);
    ASSERT_TRUE(blank(vram()));
    if (rows == 200) {
      prepare_full_screen(e);
      ASSERT_TRUE(blank(vram())) << "prepare_full_screen drew";
      show_full_screen(e);
    } else {
      prepare_scene(e);
      ASSERT_TRUE(blank(vram())) << "prepare_scene drew";
      show_scene(e);
    }
    EXPECT_EQ(vram(), direct) << rows << " rows";
    EXPECT_FALSE(blank(direct));
    // Without this the 144-row pass would start on the old 200-row picture, and `direct` would
    // keep rows 144 to 199 of it while the scene is drawn on a cleared screen.
    enter_graphics(e);
  }
}

// A busy screen, the pointer's cell at (row, column).
void busy_screen(DriverFixture& x, std::int16_t row, std::int16_t column) {
  // The last argument varies the picture: 1 here and 2 in the drawings below, so that a redraw
  // changes the pointer's cell.
  x.busy_picture(320, 200, 1);
  show_picture_rect(x.e, 0, 0, 320, 200);
  x.e.game.pointer_row = row;
  x.e.game.pointer_column = column;
}

// Each drawing operation, drawing over the pointer cell (row, column).
struct Drawing {
  const char* name;
  std::int16_t row, column;
  void (*draw)(DriverFixture&);
};

const Drawing DRAWINGS[] = {
    {"show_picture_rect", 20, 15,
     [](DriverFixture& x) {
       x.busy_picture(320, 200, 2);
       show_picture_rect(x.e, 0, 0, 320, 200);
     }},
    {"draw_glyph", 20, 15,
     [](DriverFixture& x) {
       x.e.text.text_row = 20;
       x.e.text.text_column = 15;
       x.e.text.text_colour = 2;
       draw_glyph(x.e, 0x40 - 32);
     }},
    {"show_scene", 10, 15,
     [](DriverFixture& x) {
       x.busy_picture(320, 144, 2);
       prepare_scene(x.e);
       show_scene(x.e);
     }},
    {"show_full_screen", 20, 15,
     [](DriverFixture& x) {
       x.busy_picture(320, 200, 2);
       prepare_full_screen(x.e);
       show_full_screen(x.e);
     }},
    {"clear_text_window", 20, 15, [](DriverFixture& x) { clear_text_window(x.e); }},
};

TEST_P(EveryDriver, AShownPointerStaysOverEveryDrawingAndKeepsTheNewBackground) {
  for (const Drawing& drawing : DRAWINGS) {
    SCOPED_TRACE(drawing.name);
    // The drawing with the pointer hidden, then the pointer painted over it.
    DriverFixture hidden{GetParam()};
    busy_screen(hidden, drawing.row, drawing.column);
    const DisplayDriver& driver = active_driver(hidden.e);
    // Used here only to read the cell. Comparing it before and after the drawing shows that the
    // drawing reaches the cell; otherwise the test would pass for nothing.
    driver.save_under_pointer(hidden.e);
    const auto cell_before = hidden.e.display.pointer_save_area;
    drawing.draw(hidden);
    const std::vector<std::uint8_t> drawn = hidden.vram();
    driver.save_under_pointer(hidden.e);
    ASSERT_NE(hidden.e.display.pointer_save_area, cell_before) << "the drawing does not reach the pointer's cell";
    // Called without setting `pointer_shown`, so painting does not depend on the flag. This
    // screen, with the pointer put on last, is what the other one must match.
    paint_pointer(hidden.e);
    ASSERT_NE(hidden.vram(), drawn);

    DriverFixture shown{GetParam()};
    busy_screen(shown, drawing.row, drawing.column);
    paint_pointer(shown.e);
    shown.e.display.pointer_shown = 1;
    drawing.draw(shown);
    EXPECT_EQ(shown.vram(), hidden.vram()) << "the pointer is drawn over the new drawing";
    EXPECT_EQ(shown.e.display.pointer_shown, 1);
    erase_pointer(shown.e);
    EXPECT_EQ(shown.vram(), drawn) << "the save area holds the new drawing";
  }
}

TEST_P(EveryDriver, WithThePointerHiddenNoDrawingTouchesItsSaveArea) {
  for (const Drawing& drawing : DRAWINGS) {
    DriverFixture x{GetParam()};
    busy_screen(x, drawing.row, drawing.column);
    x.e.display.pointer_save_area.fill(0x5A);
    const auto saved = x.e.display.pointer_save_area;
    drawing.draw(x);
    EXPECT_EQ(x.e.display.pointer_save_area, saved) << drawing.name;
  }
}

TEST_P(EveryDriver, APointerCellOffTheScreenIsNeverTouched) {
  // The grid has rows 0 to 24 and columns 0 to 39, so each of these cells is one step beyond a
  // different edge.
  const std::array<std::int16_t, 2> cells[] = {{25, 0}, {0, 40}, {-1, 0}, {0, -1}};
  for (const auto& [row, column] : cells) {
    DriverFixture x{GetParam()};
    busy_screen(x, row, column);
    x.e.display.pointer_save_area.fill(0xA5);
    const auto saved = x.e.display.pointer_save_area;
    const std::vector<std::uint8_t> before = x.vram();
    paint_pointer(x.e);
    erase_pointer(x.e);
    EXPECT_EQ(x.vram(), before) << row << "," << column;
    EXPECT_EQ(x.e.display.pointer_save_area, saved) << row << "," << column;
  }
}

// Drawing composes the pointer from the saved cell, not from the display, so a second draw gives
// the same bytes, where one that inverted pixels would undo itself. The save must come first,
// since both the draw and the restore read that area.
TEST_P(EveryDriver, APointerDrawnTwiceIsTheSamePictureAndRestoringPutsTheCellBack) {
  e.game.pointer_row = 20;
  e.game.pointer_column = 38;
  d.busy_picture(320, 200);
  show_picture_rect(e, 0, 0, 320, 200);
  const std::vector<std::uint8_t> before = vram();
  const DisplayDriver& driver = active_driver(e);
  driver.save_under_pointer(e);
  driver.draw_pointer(e);
  const std::vector<std::uint8_t> once = vram();
  driver.draw_pointer(e);
  EXPECT_EQ(vram(), once);
  EXPECT_NE(once, before);
  driver.restore_under_pointer(e);
  EXPECT_EQ(vram(), before);
}

// A rectangle reaching off the screen or beyond the block draws what an
// in-bounds one would; one that shows nothing draws nothing.
TEST_P(EveryDriver, ARectangleIsClippedToTheScreenAndTheBlock) {
  // At x 312 a width of 16 would end at 328, which leaves 8 pixels; at y 196 a height of 8 would
  // end at 204, which leaves 4 rows. A width of 7 is less than one 8-pixel strip and shows
  // nothing. With 65535 rows, strip 1 would start at byte 4 x 65535 = 262140 and does not fit,
  // while strip 0 is cut at row 200.
  const struct {
    std::uint16_t x, y, width, height;      // as asked
    std::uint16_t cx, cy, cwidth, cheight;  // what it shows (width 0: nothing)
  } cases[] = {
      {312, 0, 16, 8, 312, 0, 8, 8},
      {0, 196, 8, 8, 0, 196, 8, 4},
      {320, 0, 8, 8, 0, 0, 0, 0},
      {0, 200, 8, 8, 0, 0, 0, 0},
      {0, 0, 7, 8, 0, 0, 0, 0},
      {0, 0, 8, 0, 0, 0, 0, 0},
      {0, 0, 320, 65535, 0, 0, 8, 200},  // a strip of 65535 rows: only strip 0 fits the block
      {65535, 65535, 65535, 65535, 0, 0, 0, 0},
  };
  const std::size_t block = std::size_t{e.display.picture_block_size} * 16;
  for (const auto& c : cases) {
    enter_graphics(e);
    // Each byte holds two pixels, colours 15 and 1, so it makes no difference which part of the
    // block a clipped rectangle reads.
    std::fill_n(d.f.picture_block(), block, std::uint8_t{0xF1});
    d.busy_pairs();
    show_picture_rect(e, c.x, c.y, c.width, c.height);
    const std::vector<std::uint8_t> clipped = vram();
    // Where nothing should show, this cleared screen is itself the expected result.
    enter_graphics(e);
    if (c.cwidth > 0) {
      // Every source byte is the same, so the smaller picture shows the same pixels.
      std::fill_n(d.f.picture_block(), block, std::uint8_t{0xF1});
      show_picture_rect(e, c.cx, c.cy, c.cwidth, c.cheight);
    }
    EXPECT_EQ(clipped, vram()) << c.x << "," << c.y << " " << c.width << "x" << c.height;
  }
}

TEST_P(EveryDriver, EnteringGraphicsClearsTheDisplayAndBothModesHideThePointer) {
  d.busy_picture(320, 200);
  show_picture_rect(e, 0, 0, 320, 200);
  ASSERT_FALSE(blank(vram()));
  e.display.pointer_shown = 1;
  enter_graphics(e);
  EXPECT_TRUE(blank(vram()));
  EXPECT_EQ(e.display.pointer_shown, 0);
  e.display.pointer_shown = 1;
  leave_graphics(e);
  EXPECT_EQ(e.display.pointer_shown, 0);
}

// The scene is rows 0..143: the panel below stays as it was.
TEST_P(EveryDriver, TheSceneChangesRowsAbove144Only) {
  // Both routes lay down the same full picture first, so comparing all of the memory also checks
  // that rows 144 to 199 keep it.
  const auto draw_screen_then_scene = [](DriverFixture& x, bool through_the_copy) {
    x.busy_picture(320, 200, 1);
    show_picture_rect(x.e, 0, 0, 320, 200);
    x.busy_picture(320, 144, 2);
    if (!through_the_copy) {
      show_picture_rect(x.e, 0, 0, 320, 144);
      return;
    }
    const std::vector<std::uint8_t> screen = x.vram();
    prepare_scene(x.e);
    EXPECT_EQ(x.vram(), screen) << "prepare_scene drew";
    show_scene(x.e);
  };
  draw_screen_then_scene(d, true);
  DriverFixture reference{GetParam()};
  draw_screen_then_scene(reference, false);
  EXPECT_EQ(vram(), reference.vram());
}

TEST_P(EveryDriver, ACopyBlockTooSmallForTheCopyIsLeftAloneAndShowsNothing) {
  std::uint8_t* copy = d.f.screen_copy_block();
  // Taken before the size is lowered, so the filler check covers the whole block and not just the
  // 256 bytes that a size of 16 stands for.
  const std::size_t block = std::size_t{e.display.screen_copy_size} * 16;
  std::fill_n(copy, block, std::uint8_t{0xAB});
  e.display.screen_copy_size = 16;
  for (const int rows : {200, 144}) {
    d.busy_picture(320, rows);
    if (rows == 200) {
      prepare_full_screen(e);
      show_full_screen(e);
    } else {
      prepare_scene(e);
      show_scene(e);
    }
    EXPECT_TRUE(std::all_of(copy, copy + block, [](std::uint8_t b) { return b == 0xAB; })) << rows << " rows";
    EXPECT_TRUE(blank(vram())) << rows << " rows";
  }
}

// A glyph beyond the font or a cursor off the grid draws nothing; the cursor
// moves on all the same.
TEST_P(EveryDriver, AGlyphBeyondTheFontOrACursorOffTheGridDrawsNothing) {
  // The cursor advances one column and wraps only when it lands exactly on 40: from 39 it goes to
  // column 0 of the next row, but from 40 it goes on to 41. The row is not clamped, so 25 and -1
  // stay as they are.
  const struct {
    std::uint16_t glyph;
    std::int16_t row, column;
    std::int16_t next_row, next_column;
  } cases[] = {
      {199, 2, 2, 2, 3},  {0xFFFF, 2, 39, 3, 0}, {33, 25, 0, 25, 1},
      {33, 0, 40, 0, 41}, {33, -1, 0, -1, 1},    {33, 0, -1, 0, 0},
  };
  d.busy_picture(320, 200);
  show_picture_rect(e, 0, 0, 320, 200);
  const std::vector<std::uint8_t> before = vram();
  for (const auto& c : cases) {
    e.text.text_row = c.row;
    e.text.text_column = c.column;
    draw_glyph(e, c.glyph);
    EXPECT_EQ(vram(), before) << c.glyph << " at " << c.row << "," << c.column;
    EXPECT_EQ(e.text.text_row, c.next_row);
    EXPECT_EQ(e.text.text_column, c.next_column);
  }
}

// Each letter gets its own run of the tests above, with the letter as the suffix of the test name,
// so a letter must not appear twice.
INSTANTIATE_TEST_SUITE_P(Letters, EveryDriver, ::testing::Values('E', 'C', 'A', 'T', 'H'),
                         [](const ::testing::TestParamInfo<char>& letter) { return std::string(1, letter.param); });

}  // namespace
}  // namespace vorn2
