/*
 * Runs the same checks on five display drivers, chosen by letter, without knowing how each lays
 * out its memory. Results are compared as whole snapshots of video memory: one drawing path
 * against another, or a state before against a state after. The tests rely on enter_graphics to
 * blank the display between drawings, so that leftovers of one drawing can't hide a fault in the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

  // Must stay declared before e, which is a reference into it.
  DriverFixture d{GetParam()};
  Engine& e = d.e;
};

TEST_P(EveryDriver, RectAndPreparedCopiesGiveTheSameDisplayMemory) {
  for (const int rows : {200, 144}) {
    d.busy_picture(320, rows);
    show_picture_rect(e, 0, 0, 320, static_cast<std::uint16_t>(rows));
    const std::vector<std::uint8_t> direct = vram();
    // Blanks the display, so that the prepared copy has to produce the whole picture itself. The
    // blank check after the prepare call shows that preparing leaves display memory alone until
    // the show call.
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
    // Without this, two drawings that both showed nothing would count as equal.
    EXPECT_FALSE(blank(direct));
    enter_graphics(e);
  }
}

TEST_P(EveryDriver, TheShownPointerStaysOverNewDrawingAndKeepsTheNewBackground) {
  const auto place_pointer = [](Engine& engine) {
    engine.game.pointer_row = 5;
    engine.game.pointer_column = 7;
  };
  const auto show_new_scene = [](DriverFixture& x) {
    x.busy_picture(320, 144, 2);
    prepare_scene(x.e);
    show_scene(x.e);
  };
  place_pointer(e);
  d.busy_picture(320, 144, 1);
  prepare_scene(e);
  show_scene(e);
  paint_pointer(e);
  // Set by hand after painting, so the next show_scene knows it has a pointer to keep on top. The
  // reference below leaves the flag alone and paints only after its scene is shown.
  e.display.pointer_shown = 1;
  show_new_scene(d);

  // The new scene with the pointer painted over it afterwards.
  DriverFixture reference{GetParam()};
  place_pointer(reference.e);
  show_new_scene(reference);
  const std::vector<std::uint8_t> new_scene = reference.vram();
  paint_pointer(reference.e);
  // Guards the comparison below: a pointer that changed no pixel would make it pass without
  // proving anything.
  ASSERT_NE(reference.vram(), new_scene);

  EXPECT_EQ(vram(), reference.vram()) << "the pointer is drawn over the new scene";
  EXPECT_EQ(e.display.pointer_shown, 1);
  // Erasing puts back what the save area holds. If show_scene had not saved the cell again, a
  // patch of the first scene would appear here.
  erase_pointer(e);
  EXPECT_EQ(vram(), new_scene) << "the save area holds the new scene";
}

TEST_P(EveryDriver, WithThePointerHiddenNoDrawingTouchesItsSaveArea) {
  // A marker value: a driver that saved the background while the pointer is hidden would overwrite
  // it.
  e.display.pointer_save_area.fill(0x5A);
  const auto saved = e.display.pointer_save_area;
  d.busy_picture(320, 200);
  show_picture_rect(e, 0, 0, 320, 200);
  draw_glyph(e, 33);
  prepare_scene(e);
  show_scene(e);
  prepare_full_screen(e);
  show_full_screen(e);
  clear_text_window(e);
  EXPECT_EQ(e.display.pointer_save_area, saved);
}

TEST_P(EveryDriver, APointerDrawnTwiceIsTheSamePictureAndRestoringPutsTheCellBack) {
  e.game.pointer_row = 20;
  e.game.pointer_column = 38;
  d.busy_picture(320, 200);
  show_picture_rect(e, 0, 0, 320, 200);
  const std::vector<std::uint8_t> before = vram();
  const DisplayDriver& driver = *e.display.driver;
  // Saving has to come before the first draw, or the restore would put back a cell with the
  // pointer already in it. Drawing twice must change nothing more, which rules out a pointer drawn
  // by inverting pixels.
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
  // The first case asks for x 312 to 327 and keeps the 8 pixels up to 319. A width of 7 shows
  // nothing, as it holds no full strip of 8. In the last case x + width is 131070, which would
  // wrap to 65534 in 16 bits, so a clip test on a 16-bit sum could not be relied on.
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
  // The block size is counted in units of 16 bytes.
  const std::size_t block = std::size_t{e.display.picture_block_size} * 16;
  for (const auto& c : cases) {
    enter_graphics(e);
    std::fill_n(d.f.picture_block(), block, std::uint8_t{0xF1});
    d.busy_pairs();
    show_picture_rect(e, c.x, c.y, c.width, c.height);
    const std::vector<std::uint8_t> clipped = vram();
    enter_graphics(e);
    // For width 0 nothing is drawn, so the clipped picture is compared with a blank display.
    if (c.cwidth > 0) {
      // Every source byte is the same, so the smaller picture shows the same pixels.
      std::fill_n(d.f.picture_block(), block, std::uint8_t{0xF1});
      show_picture_rect(e, c.cx, c.cy, c.cwidth, c.cheight);
    }
    EXPECT_EQ(clipped, vram()) << c.x << "," << c.y << " " << c.width << "x" << c.height;
  }
}

INSTANTIATE_TEST_SUITE_P(Letters, EveryDriver, ::testing::Values('E', 'C', 'A', 'T', 'H'),
                         [](const ::testing::TestParamInfo<char>& letter) { return std::string(1, letter.param); });

}  // namespace
}  // namespace vorn2
