/*
 * Runs load_chapter_media and show_title_picture on small files built here, and checks the screen,
 * the pointer, the colour table and the music. The helpers write the packed picture format by
 * hand: flat_frame makes a frame of one colour, and picture_file puts frames behind a header and
 * an index. The fixture prepares the file buffer, graphics, common texts and music in that order;
 * a test then writes its files, sets the chapter and makes the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display/display_driver.h"
#include "display/ega_screen.h"
#include "music/music_player.h"
#include "picture/pictures.h"
#include "platform/memory.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "text/messages.h"

namespace vorn2 {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A frame of `strips` x `units` x 8 rows in one logical colour.
Bytes flat_frame(int strips, int units, int colour) {
  Bytes f{0x00, static_cast<std::uint8_t>(strips - 1), static_cast<std::uint8_t>(units - 1)};
  auto repeats = [&](std::uint8_t value) {
    // A repeat packet holds at most 255, so the 40 x 18 x 8 = 5760 bytes of a scene take 22 full
    // packets and one of 150.
    for (int left = strips * units * 8; left > 0; left -= 255) {
      f.insert(f.end(), {static_cast<std::uint8_t>(std::min(left, 255)), value});
    }
  };
  repeats(0x00);
  f.insert(f.end(), {0x00, 0x00});
  // Bit 3 of the colour moves to bit 7, so colour 9 becomes 0x81. The zero pixel bytes above pick
  // this colour everywhere, and the second colour, in bits 3 to 6, stays 0.
  repeats(static_cast<std::uint8_t>((colour & 0x07) | (colour & 0x08) << 4));
  return f;
}

// A picture file: the header, an index with the given frames one after another, the frames.
Bytes picture_file(const std::vector<Bytes>& frames) {
  Bytes file{'h', 'e', 'a', 'd', 'r'};
  Bytes index(FRAME_INDEX_BYTES, 0);
  std::size_t offset = 0;
  for (std::size_t k = 0; k < frames.size(); ++k) {
    // Entries are offsets from the end of the index, high byte first. The first is 0; in a
    // presentation file the second is 97 (00h 61h), the length of the scene frame: 3 + 46 + 2 +
    // 46.
    index[2 * k] = static_cast<std::uint8_t>(offset >> 8);
    index[2 * k + 1] = static_cast<std::uint8_t>(offset);
    offset += frames[k].size();
  }
  file.insert(file.end(), index.begin(), index.end());
  for (const Bytes& f : frames) file.insert(file.end(), f.begin(), f.end());
  return file;
}

Bytes with_header(Bytes body) {
  body.insert(body.begin(), {'h', 'e', 'a', 'd', 'r'});
  return body;
}

MachineConfig in_folder(const test::TempFolder& folder) {
  MachineConfig config;
  config.game_folder = folder.path();
  config.save_folder = folder.path();
  return config;
}

constexpr int SCENE_COLOUR = 9;
constexpr int PANEL_COLOUR = 4;
constexpr int TITLE_COLOUR = 13;

class ChapterMedia : public ::testing::Test {
 protected:
  ChapterMedia() : f('E', in_folder(folder)) {
    e.game.picture_file_buffer = heap_allocate(f.machine, PICTURE_FILE_BUFFER_SIZE);
    test::write_bytes(folder / "pretext.bin", with_header(Bytes(12, CODE_END)));
    enter_graphics(e);
    load_common_texts(e);
    music_install(e);
  }

  // The files of chapter d: its presentation, pictures, texts and a tune of
  // one note (entry `d`) and a loop.
  void chapter_files(int d) {
    const std::string digit = std::to_string(d);
    // 18 units of 8 rows make the 144-row scene and 7 units the 56-row panel, together the 200
    // rows of the screen.
    test::write_bytes(folder / ("prese" + digit + ".bin"),
                      picture_file({flat_frame(40, 18, SCENE_COLOUR), flat_frame(40, 7, PANEL_COLOUR)}));
    test::write_bytes(folder / ("image" + digit + ".bin"), picture_file({flat_frame(1, 1, d)}));
    test::write_bytes(folder / ("texte" + digit + ".bin"), with_header(Bytes(20, CODE_END)));
    test::write_bytes(folder / ("music" + digit + ".bin"), with_header({static_cast<std::uint8_t>(0xC1 + d), 0xFF}));
  }

  // A picture column covers two display columns, hence 2 * x.
  int pixel(int x, int y) { return test::display_pixel(test::ega(f.machine), 2 * x, y); }

  test::TempFolder folder;
  test::EngineFixture f;
  Engine& e = f.engine;
};

TEST_F(ChapterMedia, PresentationShowsSceneAndPanelWithThePointerHome) {
  chapter_files(3);
  e.game.chapter = 3;
  // The pointer starts away from 1, 1 so that the move home shows.
  e.game.pointer_row = 12;
  e.game.pointer_column = 20;
  load_chapter_media(e);
  EXPECT_EQ(e.display.colour_table_select, 0);
  for (const int y : {0, 60, 143}) EXPECT_EQ(pixel(200, y), SCENE_COLOUR) << "row " << y;
  for (const int y : {144, 170, 199}) EXPECT_EQ(pixel(200, y), PANEL_COLOUR) << "row " << y;
  EXPECT_EQ(e.game.pointer_row, 1);
  EXPECT_EQ(e.game.pointer_column, 1);
  EXPECT_EQ(e.display.pointer_shown, 1);
  // The chapter picture file has replaced the presentation file.
  const Bytes image = test::read_bytes(folder / "image3.bin");
  // The buffer holds the file without its five header bytes.
  EXPECT_TRUE(std::equal(image.begin() + 5, image.end(), e.game.picture_file_buffer));
  decode_frame(e, frame_offset(e, 1));
  // The chapter's frame is one strip wide, where the scene was 320 pixels.
  EXPECT_EQ(e.picture.frame_width, 8);
}

TEST_F(ChapterMedia, ColourTableOneForChapter2) {
  chapter_files(2);
  e.game.chapter = 2;
  load_chapter_media(e);
  EXPECT_EQ(e.display.colour_table_select, 1);
}

TEST_F(ChapterMedia, MusicStartsWithChapter0OrWhenItWasPlaying) {
  struct Case {
    int chapter;
    bool playing_before, playing_after;
  } cases[] = {{0, false, true}, {3, false, false}, {3, true, true}, {2, true, true}};
  for (const Case& c : cases) {
    chapter_files(c.chapter);
    // Half-way through the previous tune.
    std::fill_n(conventional(f.machine, e.music.music_block, 4), 4, std::uint8_t{0xC8});
    e.music.music_length = 4;
    // All cases share one engine, so the player is stopped first to clear what the case before
    // left behind.
    music_stop(e);
    if (c.playing_before) {
      music_start(e);
      // Two of the four notes are played, so the position of 0 checked below has to come from the
      // load.
      f.machine.advance(2 * TICK_CYCLES);
    }
    e.game.chapter = static_cast<std::int16_t>(c.chapter);
    load_chapter_media(e);
    EXPECT_EQ(e.music.music_playing, c.playing_after ? 1 : 0) << "chapter " << c.chapter;
    EXPECT_EQ(e.music.music_position, 0);
    // Starting a tune makes no sound by itself; its first note comes with the next tick.
    EXPECT_FALSE(f.machine.speaker.sounding());
    f.machine.advance(TICK_CYCLES);
    // A new tune starts from its first byte.
    EXPECT_EQ(f.machine.speaker.sounding(), c.playing_after) << "chapter " << c.chapter;
    if (c.playing_after) {
      EXPECT_EQ(f.machine.speaker.divisor(), NOTE_DIVISORS[static_cast<std::size_t>(c.chapter)]);
    }
  }
}

TEST_F(ChapterMedia, TitlePictureCoversTheScreenWithTable0AndLeavesChapter0) {
  test::write_bytes(folder / "garde0.bin", picture_file({flat_frame(40, 25, TITLE_COLOUR)}));
  // Chapter and colour table both start at values other than the expected ones, so leftovers
  // cannot pass.
  e.game.chapter = 2;
  e.display.colour_table_select = 1;
  show_title_picture(e);
  EXPECT_EQ(e.game.chapter, 0);
  EXPECT_EQ(e.display.colour_table_select, 0);
  EXPECT_EQ(e.picture.frame_height, 200);
  for (const int y : {0, 100, 199}) {
    for (const int x : {0, 319}) EXPECT_EQ(pixel(x, y), TITLE_COLOUR) << x << ", " << y;
  }
}

}  // namespace
}  // namespace vorn2
