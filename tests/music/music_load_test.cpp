/*
 * Checks music_load, which reads the current chapter's music file into music_block. A file is a
 * five-byte header followed by the tune, and music_length receives the number of tune bytes
 * loaded, at most 800. The fixture fills the block with ABh beforehand, so bytes that a load
 * leaves alone can be recognised. A test sets game.chapter, which picks the file, before it calls
 * music_load.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display/display_driver.h"
#include "music/music_player.h"
#include "platform/host.h"
#include "platform/memory.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

using Bytes = std::vector<std::uint8_t>;

MachineConfig in_folder(const test::TempFolder& folder) {
  MachineConfig config;
  config.game_folder = folder.path();
  config.save_folder = folder.path();
  return config;
}

class MusicLoad : public ::testing::Test {
 protected:
  MusicLoad() : f('E', in_folder(folder)) {
    music_install(e);
    std::fill_n(block(), MUSIC_BLOCK_PARAGRAPHS * 16, std::uint8_t{0xAB});  // an earlier tune
  }
  std::uint8_t* block() { return conventional(f.machine, e.music.music_block, MUSIC_BLOCK_PARAGRAPHS * 16); }
  Bytes block_bytes(std::size_t from, std::size_t count) { return {block() + from, block() + from + count}; }
  // Tune bytes cycle through 0 to 6, so the value at an index is known: byte 799 is 799 % 7 = 1.
  static Bytes music_file(std::size_t tune_bytes) {
    Bytes file{'h', 'e', 'a', 'd', 'r'};
    for (std::size_t i = 0; i < tune_bytes; ++i) file.push_back(static_cast<std::uint8_t>(i % 7));
    return file;
  }

  // Must precede f, whose constructor takes the folder's path.
  test::TempFolder folder;
  test::EngineFixture f;
  Engine& e = f.engine;
};

TEST_F(MusicLoad, ReadsTheTuneOfTheChapterAfterItsHeader) {
  test::write_bytes(folder / "music4.bin", music_file(10));
  test::write_bytes(folder / "music0.bin", music_file(3));
  e.game.chapter = 4;
  music_load(e);
  EXPECT_EQ(e.music.music_length, 10);
  EXPECT_EQ(block_bytes(0, 11), (Bytes{0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 0xAB}));
}

TEST_F(MusicLoad, AtMost800BytesAndAShortFileLeavesTheRest) {
  test::write_bytes(folder / "music1.bin", music_file(900));
  e.game.chapter = 1;
  music_load(e);
  EXPECT_EQ(e.music.music_length, 800);
  EXPECT_EQ(block()[799], 799 % 7);
  EXPECT_EQ(block_bytes(800, 96), Bytes(96, 0xAB));

  // The header is read into the block itself and normally covered by the tune. With no tune it
  // stays, and byte 5 still belongs to the previous load.
  test::write_bytes(folder / "music1.bin", music_file(0));
  music_load(e);
  EXPECT_EQ(e.music.music_length, 0);
  // Only the header was read, over the first five bytes.
  EXPECT_EQ(block_bytes(0, 6), (Bytes{'h', 'e', 'a', 'd', 'r', 5 % 7}));
}

// Each failed open costs two keys (the prompt's and one more), then the open is tried again.
class KeysThenDisk final : public Host {
 public:
  KeysThenDisk(std::filesystem::path file, Bytes bytes) : file_(std::move(file)), bytes_(std::move(bytes)) {}
  void idle(Machine& m) override {
    ++keys;
    // The file appears at the second key of the second failed open, so the third open succeeds and
    // the count ends at 4.
    if (keys == 4) test::write_bytes(file_, bytes_);
    m.keyboard.type({' '});
  }
  int keys = 0;

 private:
  std::filesystem::path file_;
  Bytes bytes_;
};

TEST_F(MusicLoad, AMissingFileIsAskedForUntilItOpens) {
  KeysThenDisk host(folder / "music2.bin", music_file(4));
  f.machine.host = &host;
  enter_graphics(e);
  e.game.chapter = 2;
  music_load(e);
  EXPECT_EQ(host.keys, 4);
  EXPECT_EQ(e.music.music_length, 4);
  EXPECT_EQ(block_bytes(0, 4), (Bytes{0, 1, 2, 3}));
}

}  // namespace
}  // namespace vorn2
