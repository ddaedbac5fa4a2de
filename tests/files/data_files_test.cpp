/*
 * Checks how game data files get from disk into the engine's buffers, what happens when an open or
 * a read fails, and how the memory blocks are reserved. Files are written into the fixture's
 * folder and a loader is called on the engine `e`. A loader that finds its file never waits, while
 * one that does not draws the disk prompt, and each wait for a key goes through `host.plan`,
 * counted in `host.idle_calls`. A plan must therefore type a key, or the wait has no answer. The
 * allocation tests need no files and build a machine of their own.
 */
#include "files/data_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/text_cursor.h"
#include "files/memory_blocks.h"
#include "platform/dos.h"
#include "text/messages.h"
#include "text/story_data.h"
#include "text/text_fixture.h"

namespace vorn2 {
namespace {

using Bytes = std::vector<unsigned char>;

class DataFilesTest : public test::TextFixture {};

// The position passed along is the index of the digit: in chapter 3, index 5 turns "texte0.bin"
// into "texte3.bin". The title picture "garde0.bin" must keep its 0 in every chapter.
TEST_F(DataFilesTest, ChapterFileNamesCarryTheChapterDigitAndTheTitlePictureNever) {
  e.game.chapter = 3;
  const struct {
    const char* name;
    std::size_t position;
    const char* expected;
  } names[] = {{"texte0.bin", 5, "texte3.bin"},
               {"str0.dat", 3, "str3.dat"},
               {"prese0.bin", 5, "prese3.bin"},
               {"image0.bin", 5, "image3.bin"},
               {"music0.bin", 5, "music3.bin"}};
  for (const auto& n : names) {
    std::string name = n.name;
    put_chapter_digit(e, name, n.position);
    EXPECT_EQ(name, n.expected);
  }
  // The loaders open exactly these: with chapter 0's files absent none of them prompts.
  bin_file("pretext.bin", {CODE_END});
  bin_file("texte3.bin", {'T', CODE_END});
  file("str3.dat", {0x33});
  bin_file("prese3.bin", {0x01});
  bin_file("image3.bin", {0x02});
  // Both title files exist with different first bytes, so reading 0x03 below proves that chapter 3
  // did not redirect the load to garde3.bin.
  bin_file("garde0.bin", {0x03});
  bin_file("garde3.bin", {0x04});
  load_common_texts(e);
  load_chapter_texts(e);
  EXPECT_EQ(text_byte(e, 1), 'T');
  load_story_data(e);
  EXPECT_EQ(e.game.person_table[0], 0x33);
  load_picture_file(e, "prese0.bin");
  EXPECT_EQ(e.game.picture_file_buffer[0], 0x01);
  load_picture_file(e, "image0.bin");
  EXPECT_EQ(e.game.picture_file_buffer[0], 0x02);
  load_picture_file(e, "garde0.bin");
  EXPECT_EQ(e.game.picture_file_buffer[0], 0x03);
  // A failed open would have waited for a key, so no idle call means each load found its file at
  // the first try.
  EXPECT_EQ(host.idle_calls, 0);
}

// Of the 1000 bytes written, the first 5 are a header that is skipped, so 995 reach the buffer and
// the first of them is 5 * 7 + 1 = 36. The pattern repeats only after 256 bytes, which makes a
// copy shifted by a few bytes show up.
TEST_F(DataFilesTest, AShortPictureFileLeavesTheRestOfTheBufferAsItWas) {
  Bytes picture(1000);
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<unsigned char>(i * 7 + 1);
  file("image0.bin", picture);
  load_picture_file(e, "image0.bin");
  const std::uint8_t* buffer = e.game.picture_file_buffer;
  EXPECT_TRUE(std::equal(picture.begin() + 5, picture.end(), buffer));
  EXPECT_TRUE(std::all_of(buffer + 995, buffer + PICTURE_FILE_BUFFER_SIZE, [](std::uint8_t b) { return b == MARK; }));
}

// Five bytes is the exact header size and the boundary case. The length is preset to 99 so that
// the 0 has to come from the load itself, also when the file is shorter than the header.
TEST_F(DataFilesTest, AFileOfNoMoreThanItsHeaderLoadsNoCommonText) {
  for (const Bytes& content : {Bytes{}, Bytes{1, 2, 3}, Bytes{1, 2, 3, 4, 5}}) {
    file("pretext.bin", content);
    e.text.common_text_length = 99;
    load_common_texts(e);
    EXPECT_EQ(e.text.common_text_length, 0);
  }
}

// No file was opened under handle 99. The read reports 0 bytes and leaves the destination alone.
TEST_F(DataFilesTest, AFailedReadCountsAsNoBytes) {
  std::uint8_t byte = MARK;
  EXPECT_EQ(read_data(e, 99, &byte, 1), 0);
  EXPECT_EQ(byte, MARK);
}

// Each failed open costs two waits, one to end the prompt and one before the retry. The file
// appears during call 4, so the second retry succeeds and exactly four waits are made.
TEST_F(DataFilesTest, AMissingFilePromptsTakesTwoKeysARetryAndGoesOnOnceTheFileIsThere) {
  e.game.chapter = 2;
  set_text_colour(e, 4);  // the last text left colour 12
  set_text_cursor(e, 22, 10);
  print_string(e, "stale text");
  std::vector<std::string> seen;
  host.plan = [&](Machine& m, int call) {
    // Calls 1 and 3 end a prompt, 2 and 4 come before the next try.
    const bool clean_prompt = row_shows(19, 11, " - ERREUR DISQUETTE- ", 12) &&
                              row_shows(21, 11, " - TAPEZ UNE TOUCHE- ", 12) && row_shows(22, 10, "          ", 0) &&
                              row_shows(20, 12, "   ", 0);
    // The check comes before call 2 draws its "XYZ". Call 2 thus still sees a clean window, and
    // call 3 does so only if the new prompt cleared it.
    seen.push_back(std::to_string(call) + (clean_prompt ? " prompt" : " no prompt"));
    if (call == 2) {
      // Drawn over the window between two tries: the next prompt clears it.
      set_text_cursor(e, 20, 12);
      print_string(e, "XYZ");
    }
    if (call == 4) bin_file("prese2.bin", {0x22});
    // Every wait of the prompt is one a host's close must not answer.
    EXPECT_TRUE(e.input.disk_prompt_showing) << call;
    m.keyboard.type({'k'});
  };
  load_picture_file(e, "prese0.bin");
  EXPECT_EQ(seen, (std::vector<std::string>{"1 prompt", "2 prompt", "3 prompt", "4 prompt"}));
  EXPECT_EQ(host.idle_calls, 4);
  EXPECT_EQ(e.game.picture_file_buffer[0], 0x22);
  EXPECT_FALSE(e.input.disk_prompt_showing);
  // The prompt stays once the open has succeeded, and the colour is unchanged.
  EXPECT_TRUE(row_shows(19, 11, " - ERREUR DISQUETTE- ", 12));
  EXPECT_EQ(e.text.text_colour, 12);
  EXPECT_TRUE(machine.keyboard.empty());
}

// The file returns under an upper-case name and with another byte: 0x12 in the buffer shows a
// fresh read that ignored case, where 0x11 would be left from the first load.
TEST_F(DataFilesTest, AFileTakenAwayAfterItsLoadPromptsAtTheNextAndIsFoundWhenPutBack) {
  bin_file("prese0.bin", {0x11});
  load_picture_file(e, "prese0.bin");
  std::filesystem::remove(game / "prese0.bin");
  set_text_colour(e, 4);
  host.plan = [&](Machine& m, int call) {
    if (call > 2) throw test::UnplannedWait{};  // the file put back was not found
    if (call == 2) bin_file("PRESE0.BIN", {0x12});
    m.keyboard.type({'k'});
  };
  load_picture_file(e, "prese0.bin");
  EXPECT_EQ(host.idle_calls, 2);
  EXPECT_TRUE(row_shows(19, 11, " - ERREUR DISQUETTE- ", 12));
  EXPECT_EQ(e.game.picture_file_buffer[0], 0x12);
}

// One key is enough here because the second wait belongs to the loader's retry, not to the prompt.
TEST_F(DataFilesTest, ThePromptAloneClearsTheWindowPrintsBothLinesAndTakesOneKey) {
  set_text_colour(e, 2);
  set_text_cursor(e, 22, 10);
  print_string(e, "old");
  host.plan = [](Machine& m, int) { m.keyboard.type({' '}); };
  show_disk_error(e);
  EXPECT_EQ(host.idle_calls, 1);
  EXPECT_TRUE(row_shows(19, 11, " - ERREUR DISQUETTE- ", 2));
  EXPECT_TRUE(row_shows(21, 11, " - TAPEZ UNE TOUCHE- ", 2));
  EXPECT_FALSE(row_shows(21, 11, " - TAPEZ UNE TOUCHE- ", 15));
  EXPECT_TRUE(row_shows(22, 10, "   ", 0));
}

// A status of -1 means that the allocation returned without ending the program.
struct EndedRun {
  int status = -1;
  std::string out;
  std::uint16_t segments[4] = {};
};

EndedRun allocate_with(std::uint32_t dos_memory_kib, char letter) {
  MachineConfig config;
  config.dos_memory_kib = dos_memory_kib;
  Machine machine(config);
  Engine e(machine);
  select_driver(e, letter);
  EndedRun run;
  machine.standard_output = [&run](std::span<const std::uint8_t> bytes) { run.out.append(bytes.begin(), bytes.end()); };
  try {
    allocate_memory_blocks(e);
  } catch (const ProgramExit& exit) {
    run.status = exit.status;
  }
  // Read after the catch, so the segments also show how far a refused allocation got; a block
  // never reached stays 0.
  const GameState& g = e.game;
  run.segments[0] = g.screen_copy_block;
  run.segments[1] = g.picture_block;
  run.segments[2] = g.text_block;
  run.segments[3] = g.story_stream_block;
  return run;
}

// Sizes are in 16-byte paragraphs, so 4000 is 64000 bytes. Blocks lie back to back, which lets the
// gap between two segments give the size of the first.
TEST(MemoryBlocks, TheFourBlocksComeInOrderWithTheDisplaysSizes) {
  for (const auto& [letter, size] : {std::pair{'E', 4000}, std::pair{'A', 4000}, std::pair{'C', 2048}}) {
    const EndedRun run = allocate_with(560, letter);
    EXPECT_EQ(run.status, -1) << letter;
    EXPECT_EQ(run.out, "") << letter;
    EXPECT_EQ(run.segments[1] - run.segments[0], size) << letter;
    EXPECT_EQ(run.segments[2] - run.segments[1], size) << letter;
    EXPECT_EQ(run.segments[3] - run.segments[2], 500) << letter;
    EXPECT_NE(run.segments[0], 0) << letter;
  }
}

// In the second case 62 KiB is 62 * 64 = 3968 paragraphs, just under the 4000 of the first block.
TEST(MemoryBlocks, ARefusedBlockPrintsTheMessageAndEndsWithTheDosErrorCode) {
  // 133 KiB: 8512 paragraphs, room for 4000 + 4000 + 500 but not for 125 more.
  const EndedRun fourth = allocate_with(133, 'E');
  EXPECT_EQ(fourth.out, "vorn2: erreur d'allocation memoire\r\n\a");
  EXPECT_EQ(fourth.status, DOS_INSUFFICIENT_MEMORY);
  EXPECT_NE(fourth.segments[2], 0);
  EXPECT_EQ(fourth.segments[3], 0);
  // Too little for the first block: the message once, nothing allocated.
  const EndedRun first = allocate_with(62, 'E');
  EXPECT_EQ(first.out, "vorn2: erreur d'allocation memoire\r\n\a");
  EXPECT_EQ(first.status, DOS_INSUFFICIENT_MEMORY);
  EXPECT_EQ(first.segments[0], 0);
}

}  // namespace
}  // namespace vorn2
