/*
 * Checks the pointer's movement twice over: as a sequence of driver calls, and as bytes in EGA
 * memory. PointerCalls installs a driver that logs each operation with the pointer's cell, which
 * fixes the order restore, move, save, draw. EgaPointer runs the real driver and compares
 * snapshots of video memory, to show that the pointer leaves no trace behind. Both work on the row
 * and column in engine.game.
 */
#include "input/pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine.h"
#include "display/display_driver.h"
#include "display/text_cursor.h"
#include "support/engine_fixture.h"

namespace vorn2 {
namespace {

// A driver that only notes its pointer operations with the cell at the time:
// R restore under the pointer, S save under it, D draw it.
std::string* calls = nullptr;
// Appends an entry such as "R10,10 ". The cell is read at the time of the call, so the log shows
// whether the position changed before or after the operation. The note functions receive only the
// engine, so they reach the fixture's log through calls.
void note(Engine& e, char op) {
  *calls += op + std::to_string(e.game.pointer_row) + "," + std::to_string(e.game.pointer_column) + " ";
}
void note_draw(Engine& e) { note(e, 'D'); }
void note_restore(Engine& e) { note(e, 'R'); }
void note_save(Engine& e) { note(e, 'S'); }

constexpr AxisStep BACK = AxisStep::TowardsStart;
constexpr AxisStep STAY = AxisStep::None;
constexpr AxisStep FORWARD = AxisStep::TowardsEnd;

class PointerCalls : public ::testing::Test {
 protected:
  PointerCalls() : machine(MachineConfig{}), engine(machine) {
    driver.draw_pointer = note_draw;
    driver.restore_under_pointer = note_restore;
    driver.save_under_pointer = note_save;
    engine.display.driver = &driver;
    calls = &log;
  }
  // The log goes away with the fixture, so the global must not keep pointing at it.
  ~PointerCalls() override { calls = nullptr; }
  void place(std::int16_t row, std::int16_t column) {
    engine.game.pointer_row = row;
    engine.game.pointer_column = column;
  }

  DisplayDriver driver{};
  Machine machine;
  Engine engine;
  std::string log;
};

TEST_F(PointerCalls, EachAxisMovesOnItsOwnUnlessAtItsEdge) {
  struct Case {
    std::int16_t row, column;
    AxisStep vertical, horizontal;
    std::int16_t to_row, to_column;
    // The expected log; an empty one means that the screen was not touched.
    const char* calls;
  };
  // Rows stop at 1 and 23, columns at 1 and 38. The vertical step is complete before the
  // horizontal one begins, so a diagonal from 10,10 to 11,11 draws the pointer at 11,10 on the
  // way. A blocked axis does not hold up the other: from 1,5, back on both gives 1,4.
  const Case cases[] = {
      {1, 5, BACK, STAY, 1, 5, ""},
      {1, 5, BACK, BACK, 1, 4, "R1,5 S1,4 D1,4 "},
      {23, 38, FORWARD, FORWARD, 23, 38, ""},
      {1, 1, BACK, BACK, 1, 1, ""},
      {10, 10, FORWARD, FORWARD, 11, 11, "R10,10 S11,10 D11,10 R11,10 S11,11 D11,11 "},
      {10, 10, BACK, BACK, 9, 9, "R10,10 S9,10 D9,10 R9,10 S9,9 D9,9 "},
      {23, 20, FORWARD, BACK, 23, 19, "R23,20 S23,19 D23,19 "},
      {5, 38, BACK, FORWARD, 4, 38, "R5,38 S4,38 D4,38 "},
      {22, 37, FORWARD, FORWARD, 23, 38, "R22,37 S23,37 D23,37 R23,37 S23,38 D23,38 "},
      {10, 10, STAY, STAY, 10, 10, ""},
      // Before the first home the cell is 0, 0: it never steps off the screen.
      {0, 0, BACK, BACK, 0, 0, ""},
      {0, 0, FORWARD, FORWARD, 1, 1, "R0,0 S1,0 D1,0 R1,0 S1,1 D1,1 "},
  };
  for (const Case& c : cases) {
    place(c.row, c.column);
    log.clear();
    move_pointer(engine, c.vertical, c.horizontal);
    const std::string where = std::to_string(c.row) + "," + std::to_string(c.column) + " by " +
                              std::to_string(static_cast<int>(c.vertical)) + "," +
                              std::to_string(static_cast<int>(c.horizontal));
    EXPECT_EQ(engine.game.pointer_row, c.to_row) << where;
    EXPECT_EQ(engine.game.pointer_column, c.to_column) << where;
    EXPECT_EQ(log, c.calls) << where;
  }
}

// A move while pointer_shown is 0 still restores, saves and draws, and leaves the flag at 0.
TEST_F(PointerCalls, MovingDoesNotLookAtWhetherThePointerIsShown) {
  engine.display.pointer_shown = 0;
  place(4, 4);
  move_pointer(engine, STAY, FORWARD);
  EXPECT_EQ(log, "R4,4 S4,5 D4,5 ");
  EXPECT_EQ(engine.display.pointer_shown, 0);
}

TEST_F(PointerCalls, HomeShowAndHide) {
  place(7, 9);
  home_pointer(engine);
  // The cell is set to 1,1 before the save, and nothing is restored at the old cell 7,9.
  EXPECT_EQ(log, "S1,1 D1,1 ");
  EXPECT_EQ(engine.display.pointer_shown, 1);
  log.clear();
  home_pointer(engine);
  EXPECT_EQ(log, "S1,1 D1,1 ");

  place(12, 30);
  log.clear();
  hide_pointer(engine);
  EXPECT_EQ(log, "R12,30 ");
  EXPECT_EQ(engine.display.pointer_shown, 0);
  log.clear();
  show_pointer(engine);
  // Saving has to come before drawing, or the pointer itself would be saved as background and the
  // next hide would put it back.
  EXPECT_EQ(log, "S12,30 D12,30 ");
  EXPECT_EQ(engine.display.pointer_shown, 1);
}

// The real EGA driver. Its memory as the dump gives it: four planes of 64 KiB,
// 80 bytes a row, one cell 2 bytes wide and 8 rows high.
class EgaPointer : public ::testing::Test {
 protected:
  EgaPointer() { enter_graphics(engine); }
  // Returns a copy, so a snapshot stays as it was while later calls draw.
  std::vector<std::uint8_t> screen() const { return machine.video->vram(); }
  // Tells whether a byte of video memory belongs to a cell, whichever plane it is in. Offset 642
  // is 80 * 8 + 2, so y is 8 and byte is 2, which is row 1, column 1.
  static bool in_cell(std::size_t offset, int row, int column) {
    const std::size_t in_plane = offset % 65536;
    const std::size_t y = in_plane / 80, byte = in_plane % 80;
    return y / 8 == std::size_t(row) && byte / 2 == std::size_t(column);
  }

  // Declared before the two references, which are bound to its members.
  test::EngineFixture fixture;
  Machine& machine = fixture.machine;
  Engine& engine = fixture.engine;
};

TEST_F(EgaPointer, HomeDrawsThePointerInCellOneOneOnly) {
  engine.game.pointer_row = 9;
  engine.game.pointer_column = 20;
  const auto blank = screen();
  home_pointer(engine);
  const auto shown = screen();
  int changed = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == blank[i]) continue;
    ++changed;
    EXPECT_TRUE(in_cell(i, 1, 1)) << i;
  }
  // Without this the loop would also pass if nothing had been drawn.
  EXPECT_GT(changed, 0);
}

TEST_F(EgaPointer, HideThenShowLeavesTheScreenAsItWas) {
  // Text all round the pointer's cell, so that it covers something.
  for (std::int16_t row = 4; row <= 6; ++row) {
    set_text_cursor(engine, row, 4);
    for (std::uint16_t glyph = 0x21; glyph < 0x24; ++glyph) draw_glyph(engine, glyph);
  }
  const auto background = screen();
  engine.game.pointer_row = 5;
  engine.game.pointer_column = 5;
  show_pointer(engine);
  const auto with_pointer = screen();
  // Proves that the pointer is visible over the text; otherwise the comparisons below would hold
  // even for a driver that drew nothing.
  EXPECT_NE(with_pointer, background);
  hide_pointer(engine);
  EXPECT_EQ(screen(), background);
  show_pointer(engine);
  EXPECT_EQ(screen(), with_pointer);
  // Moving away and back draws the same picture again.
  move_pointer(engine, FORWARD, FORWARD);
  // The path is 6,5 then 6,6, and back through 5,6 to 5,5. All of these cells hold text, so a
  // wrong restore on any step would show in the snapshot.
  move_pointer(engine, BACK, BACK);
  EXPECT_EQ(screen(), with_pointer);
  hide_pointer(engine);
  // After four moves, what is saved under the pointer must still be the text alone.
  EXPECT_EQ(screen(), background);
}

}  // namespace
}  // namespace vorn2
