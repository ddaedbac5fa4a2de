#include "text/messages.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "display/screen.h"
#include "display/text_cursor.h"
#include "input/pointer.h"
#include "text/text_fixture.h"

namespace vorn2 {
namespace {

using Bytes = std::vector<unsigned char>;

class MessagesTest : public test::TextFixture {
 protected:
  std::uint8_t* block() { return conventional(machine, e.game.text_block, TEXT_BLOCK_BYTES); }
  void put_text(std::uint16_t offset, const Bytes& bytes) { std::copy(bytes.begin(), bytes.end(), block() + offset); }
  // Display pixels lit by `text` drawn in a colour other than 0.
  static int pixels_of(std::string_view text) {
    int lit = 0;
    for (const char c : text) {
      for (int k = 0; k < 8; ++k) {
        lit += 2 * std::popcount(FONT[static_cast<std::size_t>(8 * (static_cast<unsigned char>(c) - 32) + k)]);
      }
    }
    return lit;
  }
  // A message placed at (row, column): position code, glyphs, end code.
  static Bytes message_at(int row, int column, std::string_view glyphs) {
    Bytes m{CODE_POSITION, static_cast<unsigned char>(0x40 + row), static_cast<unsigned char>(0x41 + column)};
    m.insert(m.end(), glyphs.begin(), glyphs.end());
    m.push_back(CODE_END);
    return m;
  }
};

TEST_F(MessagesTest, PositionAndLineEndLayOutTheMessage) {
  bin_file("pretext.bin", {0x1F, 0x52, 0x4B, 0x48, 0x69, 0x0D, 0x4F, 0x4B, 0x7F});
  load_common_texts(e);
  set_text_colour(e, 2);
  show_message(e, 1);
  EXPECT_TRUE(row_shows(18, 10, "Hi", 15));
  EXPECT_TRUE(row_shows(19, 10, "OK", 15));
  EXPECT_EQ(lit_pixels(), pixels_of("HiOK"));
  EXPECT_EQ(e.text.line_row, 19);
  EXPECT_EQ(e.text.line_column, 10);
}

TEST_F(MessagesTest, ColourBytesOfBothRangesMapThroughTheTextColourMap) {
  const struct {
    std::uint8_t byte;
    int colour;  // -1: the colour stays as it was
  } cases[] = {{0x39, 15}, {0x71, 15}, {0x3C, 12}, {0x74, 12}, {0x38, 0},  {0x47, 15}, {0x70, 0},  {0x7F, 15},
               {0x3E, 6},  {0x7A, 10}, {0x37, -1}, {0x48, -1}, {0x6F, -1}, {0x80, -1}, {0xFF, -1}, {0x00, -1}};
  for (const auto& c : cases) {
    enter_graphics(e);
    set_text_colour(e, 2);
    set_text_cursor(e, 20, 12);
    put_text(0, {CODE_COLOUR, c.byte, 'A', CODE_END});
    print_text(e, 0);
    const int colour = c.colour < 0 ? 2 : c.colour;
    EXPECT_EQ(e.text.text_colour, colour) << int{c.byte};
    // The parameter byte is never a code: even 7Fh lets the message go on.
    EXPECT_TRUE(cell_shows(20, 12, 'A', colour)) << int{c.byte};
    EXPECT_EQ(e.text.text_column, 13) << int{c.byte};
  }
}

TEST_F(MessagesTest, ParameterBytesAreTakenAsTheyAreButTheIndexCountsEvery7Fh) {
  // Message 1 sets colour index 15 with a 7Fh parameter; the index scan sees
  // that byte as an end too, so its tail is numbered as message 2.
  bin_file("pretext.bin", {CODE_COLOUR, 0x7F, 'A', CODE_END, 'B', CODE_END});
  load_common_texts(e);
  EXPECT_EQ(e.text.message_index[1], 2);
  EXPECT_EQ(e.text.message_index[2], 4);
  set_text_cursor(e, 18, 10);
  show_message(e, 1);
  EXPECT_TRUE(row_shows(18, 10, "A", 15));
  show_message(e, 2);
  show_message(e, 3);
  EXPECT_TRUE(row_shows(18, 10, "AAB", 15));
  // A position whose bytes are control codes is a position all the same.
  put_text(100, {CODE_POSITION, 0x40 + CODE_NEW_LINE, 0x41 + CODE_COLOUR, 'C', CODE_END});
  put_text(200, {CODE_POSITION, CODE_POSITION, CODE_END, CODE_END});
  print_text(e, 100);
  EXPECT_TRUE(row_shows(13, 27, "C", 15));
  print_text(e, 200);
  EXPECT_EQ(e.text.line_row, CODE_POSITION - 0x40);
  EXPECT_EQ(e.text.line_column, CODE_END - 0x41);
}

TEST_F(MessagesTest, ChapterTextsAreNumberedFrom12AfterTheCommonTexts) {
  Bytes common;
  for (int m = 1; m <= 10; ++m) {
    const Bytes text = message_at(m, 0, std::string(24, static_cast<char>('a' + m)));
    common.insert(common.end(), text.begin(), text.end());
  }
  const Bytes last = message_at(11, 0, std::string(16, 'z'));
  common.insert(common.end(), last.begin(), last.end());
  ASSERT_EQ(common.size(), 300u);
  bin_file("pretext.bin", common);
  Bytes chapter = message_at(18, 10, "Ch");
  const Bytes second = message_at(20, 10, "two");
  chapter.insert(chapter.end(), second.begin(), second.end());
  e.game.chapter = 5;
  bin_file("texte5.bin", chapter);
  load_common_texts(e);
  load_chapter_texts(e);
  EXPECT_EQ(e.text.common_text_length, 300);
  EXPECT_EQ(e.text.message_index[10], 300 - last.size());
  EXPECT_EQ(e.text.message_index[11], 300);
  EXPECT_EQ(text_byte(e, 300), CODE_POSITION);
  show_message(e, 12);
  show_message(e, 13);
  show_message(e, 3);
  EXPECT_TRUE(row_shows(18, 10, "Ch", 15));
  EXPECT_TRUE(row_shows(20, 10, "two", 15));
  EXPECT_TRUE(row_shows(3, 0, std::string(24, 'd'), 15));
}

TEST_F(MessagesTest, Message11OnlyDuringAPromptAndNumbersOutsideTheIndexDoNothing) {
  Bytes common;
  for (int m = 1; m <= 11; ++m) {
    const Bytes text = message_at(m, 2, "M");
    common.insert(common.end(), text.begin(), text.end());
  }
  bin_file("pretext.bin", common);
  load_common_texts(e);
  for (const int n : {0, 11, -1, 123, 266}) show_message(e, n);
  EXPECT_EQ(lit_pixels(), 0);
  show_message(e, 10);
  EXPECT_TRUE(row_shows(10, 2, "M", 15));
  e.game.prompt_active = 1;
  show_message(e, 11);
  EXPECT_TRUE(row_shows(11, 2, "M", 15));
  EXPECT_EQ(lit_pixels(), pixels_of("MM"));
}

// The pointer operations of the EGA driver, counted.
int pointer_erases = 0;
int pointer_saves = 0;
const DisplayDriver COUNTING_DRIVER = [] {
  DisplayDriver d = EGA_DRIVER;
  d.restore_under_pointer = [](Engine& en) {
    ++pointer_erases;
    EGA_DRIVER.restore_under_pointer(en);
  };
  d.save_under_pointer = [](Engine& en) {
    ++pointer_saves;
    EGA_DRIVER.save_under_pointer(en);
  };
  return d;
}();

TEST_F(MessagesTest, ThePointerIsTakenDownOncePerMessageOutsideAReplayAndTheTitle) {
  put_text(0, message_at(20, 10, "Hello"));
  const struct {
    std::int16_t replay_active;
    std::uint8_t title_phase;
    int erases;
  } cases[] = {{0, 0, 1}, {1, 0, 5}, {0, 1, 5}};
  e.display.driver = &COUNTING_DRIVER;
  for (const auto& c : cases) {
    home_pointer(e);
    e.game.replay_active = c.replay_active;
    e.game.title_phase = c.title_phase;
    pointer_erases = pointer_saves = 0;
    print_text(e, 0);
    EXPECT_EQ(pointer_erases, c.erases) << c.replay_active << " " << int{c.title_phase};
    EXPECT_EQ(pointer_saves, c.erases) << c.replay_active << " " << int{c.title_phase};
    EXPECT_EQ(e.display.pointer_shown, 1);
    EXPECT_TRUE(row_shows(20, 10, "Hello", 15));
  }
}

// The limits the texts must respect, broken: nothing is read beyond text_block
// or the font and nothing is drawn beyond the screen.
class MessageLimitsTest : public MessagesTest {
 protected:
  MessageLimitsTest() {
    // The story stream block lies right after text_block: a read past the
    // block's end would find these bytes and draw them.
    EXPECT_EQ(e.game.story_stream_block, e.game.text_block + TEXT_BLOCK_BYTES / 16);
    std::fill_n(conventional(machine, e.game.story_stream_block, 2000), 2000, std::uint8_t{'B'});
  }
  // Display memory beyond the 200 rows of the screen, in every plane.
  bool off_screen_memory_clear() {
    const EgaAdapter& a = test::ega(machine);
    for (int p = 0; p < 4; ++p) {
      const auto& plane = a.plane(p);
      if (std::any_of(plane.begin() + 16000, plane.end(), [](std::uint8_t b) { return b != 0; })) return false;
    }
    return true;
  }
};

TEST_F(MessageLimitsTest, AMessageWithoutItsEndCodeStopsAtTheEndOfTheBlock) {
  std::fill_n(block(), TEXT_BLOCK_BYTES, std::uint8_t{'A'});
  set_text_cursor(e, 20, 10);
  print_text(e, TEXT_BLOCK_BYTES - 10);
  EXPECT_TRUE(row_shows(20, 10, std::string(10, 'A'), 15));
  EXPECT_EQ(lit_pixels(), pixels_of(std::string(10, 'A')));
  EXPECT_EQ(text_byte(e, TEXT_BLOCK_BYTES), CODE_END);
  print_text(e, TEXT_BLOCK_BYTES);
  print_text(e, 0xFFFF);
  EXPECT_EQ(lit_pixels(), pixels_of(std::string(10, 'A')));
}

TEST_F(MessageLimitsTest, AControlCodeWhoseParametersLieBeyondTheBlockEndsTheMessage) {
  // After the block: 71h would select colour 15, 4Bh would be column 10.
  std::fill_n(conventional(machine, e.game.story_stream_block, 2), 2, std::uint8_t{0x71});
  set_text_colour(e, 2);
  set_text_cursor(e, 3, 4);
  put_text(TEXT_BLOCK_BYTES - 1, {CODE_COLOUR});
  print_text(e, TEXT_BLOCK_BYTES - 1);
  EXPECT_EQ(e.text.text_colour, 2);
  put_text(TEXT_BLOCK_BYTES - 2, {CODE_POSITION, 0x52});
  print_text(e, TEXT_BLOCK_BYTES - 2);
  put_text(TEXT_BLOCK_BYTES - 1, {CODE_POSITION});
  print_text(e, TEXT_BLOCK_BYTES - 1);
  EXPECT_EQ(e.text.text_row, 3);
  EXPECT_EQ(e.text.text_column, 4);
  EXPECT_EQ(lit_pixels(), 0);
}

TEST_F(MessageLimitsTest, TextFilesThatFillTheBlockAndTheIndex) {
  // 2000 bytes of common texts, then 6000 of chapter texts, the last message
  // without its end code: it stops at the end of the block.
  Bytes common(COMMON_TEXT_MAX, 'a');
  common[9] = CODE_END;
  bin_file("pretext.bin", common);
  Bytes chapter(CHAPTER_TEXT_MAX, 'c');
  chapter[0] = CODE_END;
  bin_file("texte0.bin", chapter);
  load_common_texts(e);
  load_chapter_texts(e);
  EXPECT_EQ(e.text.message_index[12], COMMON_TEXT_MAX + 1);
  set_text_cursor(e, 0, 0);
  show_message(e, 13);
  EXPECT_EQ(e.text.text_row, 24);
  EXPECT_EQ(lit_pixels(), pixels_of(std::string(CELL_ROWS * CELL_COLUMNS, 'c')));
  // As many end codes as bytes: the index fills to entry 122 and not beyond.
  bin_file("texte0.bin", Bytes(CHAPTER_TEXT_MAX, CODE_END));
  e.text.story_position = 1234;
  load_chapter_texts(e);
  EXPECT_EQ(e.text.message_index[122], COMMON_TEXT_MAX + 111);
  EXPECT_EQ(e.text.common_text_length, COMMON_TEXT_MAX);
  EXPECT_EQ(e.text.story_position, 1234);
}

TEST_F(MessageLimitsTest, GlyphCodesOutsideTheFontTakeACellAndDrawNothing) {
  put_text(0, {CODE_POSITION, 0x52, 0x4B, 'A', 0x00, 0x01, 0x1E, 0xE7, 0xFF, 'Z', CODE_END});
  print_text(e, 0);
  EXPECT_TRUE(row_shows(18, 10, "A", 15));
  EXPECT_TRUE(row_shows(18, 16, "Z", 15));
  EXPECT_EQ(lit_pixels(), pixels_of("AZ"));
}

TEST_F(MessageLimitsTest, PositionsOutsideTheGridDrawNothingAnywhere) {
  const Bytes positions[] = {{0x59, 0x41}, {0x40, 0x69}, {0x3F, 0x41}, {0x40, 0x40}, {0x00, 0x00}, {0xFF, 0xFF}};
  for (const Bytes& p : positions) {
    enter_graphics(e);
    put_text(0, {CODE_POSITION, p[0], p[1], 'A', CODE_END});
    print_text(e, 0);
    EXPECT_EQ(lit_pixels(), 0) << int{p[0]} << " " << int{p[1]};
    EXPECT_TRUE(off_screen_memory_clear()) << int{p[0]} << " " << int{p[1]};
  }
  // From row 24 a line end leaves the grid too.
  enter_graphics(e);
  put_text(0, {CODE_POSITION, 0x58, 0x41, 'A', CODE_NEW_LINE, 'B', CODE_END});
  print_text(e, 0);
  EXPECT_TRUE(row_shows(24, 0, "A", 15));
  EXPECT_EQ(lit_pixels(), pixels_of("A"));
  EXPECT_TRUE(off_screen_memory_clear());
}

}  // namespace
}  // namespace vorn2
