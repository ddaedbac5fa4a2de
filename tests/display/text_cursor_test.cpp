/*
 * Checks how the text cursor moves and how text picks its colour. The engine keeps two positions:
 * the cursor, which each glyph advances, and the line start, from which a new line is counted. The
 * tests set them apart on purpose, so that a mix-up of the two gives a wrong row or column.
 */
#include "display/text_cursor.h"

#include <gtest/gtest.h>

#include <string>

#include "display/display_driver.h"
#include "support/engine_fixture.h"

namespace vorn2 {
namespace {

using test::EngineFixture;

class TextCursor : public ::testing::Test {
 protected:
  void SetUp() override { enter_graphics(e); }
  // Declared before e and t, which refer into its engine.
  EngineFixture f;
  Engine& e = f.engine;
  TextState& t = e.text;
};

// The cursor moves to (5, 5) while the line start stays at (18, 10), so the new line begins at
// (19, 10) and not at (6, 5).
TEST_F(TextCursor, ANewLineGoesBelowTheLineStartNotBelowTheCursor) {
  t.text_row = t.line_row = 18;
  t.text_column = t.line_column = 10;
  set_text_cursor(e, 5, 5);
  EXPECT_EQ(t.text_row, 5);
  EXPECT_EQ(t.text_column, 5);
  text_new_line(e);
  EXPECT_EQ(t.text_row, 19);
  EXPECT_EQ(t.text_column, 10);
  EXPECT_EQ(t.line_row, 19);
  EXPECT_EQ(t.line_column, 10);
}

// The wrap happens as soon as the 40th glyph is drawn, before another arrives. Since the line
// start stays at (3, 7), the new line goes to (4, 7), a row the wrapped text already uses.
TEST_F(TextCursor, The41stGlyphWrapsToColumn0WithoutMovingTheLineStart) {
  t.line_row = 3;
  t.line_column = 7;
  set_text_cursor(e, 3, 0);
  print_string(e, std::string(40, 'x'));
  EXPECT_EQ(t.text_row, 4);
  EXPECT_EQ(t.text_column, 0);
  print_string(e, "x");
  EXPECT_EQ(t.text_row, 4);
  EXPECT_EQ(t.text_column, 1);
  EXPECT_EQ(t.line_row, 3);
  text_new_line(e);
  EXPECT_EQ(t.text_row, 4);
  EXPECT_EQ(t.text_column, 7);
}

TEST_F(TextCursor, TheLastCellWrapsWithinTheBottomRow) {
  const struct {
    std::int16_t row, column, next_row, next_column;
  } cases[] = {{24, 39, 24, 0}, {10, 39, 11, 0}, {24, 38, 24, 39}, {0, 0, 0, 1}};
  for (const auto& c : cases) {
    set_text_cursor(e, c.row, c.column);
    draw_glyph(e, 0x41 - 32);
    EXPECT_EQ(t.text_row, c.next_row) << c.row << "," << c.column;
    EXPECT_EQ(t.text_column, c.next_column) << c.row << "," << c.column;
  }
}

TEST_F(TextCursor, TheColourComesFromTheMap) {
  const struct {
    int index;
    std::int16_t colour;
  } cases[] = {{0, 0}, {1, 15}, {3, 15}, {4, 12}, {9, 15}, {2, 2}, {13, 13}, {15, 15}};
  for (const auto& c : cases) {
    set_text_colour(e, c.index);
    EXPECT_EQ(t.text_colour, c.colour) << c.index;
  }
  set_text_colour(e, 6);
  // Colour 6 is set first, so an index outside 0 to 15 must leave that value standing.
  for (const int outside : {-1, 16, 255}) {
    set_text_colour(e, outside);
    EXPECT_EQ(t.text_colour, 6) << outside;
  }
}

TEST_F(TextCursor, PrintStringDrawsEachByteUpToAZero) {
  set_text_cursor(e, 2, 3);
  // The explicit length keeps the zero and the CD behind it in the string; the bare literal would
  // end at the zero.
  print_string(e, std::string("AB\0CD", 5));
  EXPECT_EQ(t.text_column, 5);
  // Row 1 of "A" (3Ch) and of "B" (in the font) at cells (2, 3) and (2, 4).
  EXPECT_NE(f.machine.video->vram()[80 * 17 + 6], 0);
  EXPECT_NE(f.machine.video->vram()[80 * 17 + 8], 0);
  // Cell (2, 5), where a C drawn past the zero would appear.
  EXPECT_EQ(f.machine.video->vram()[80 * 17 + 10], 0);
}

}  // namespace
}  // namespace vorn2
