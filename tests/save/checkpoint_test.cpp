#include <gtest/gtest.h>

#include <algorithm>

#include "save/saved_games.h"
#include "save_fixture.h"

namespace vorn2 {
namespace {

using test::read_bytes;
using test::saved_game_image;
using test::SaveTest;
using test::write_bytes;

using Checkpoint = SaveTest;

TEST_F(Checkpoint, TakingOneCopiesTheStateWritesThePersonFileAndEmptiesTheRecord) {
  fill_state(4);
  GameState& g = engine.game;
  g.chapter = 6;
  g.record_count = 10;
  g.replay_index = 4;
  take_checkpoint(engine);
  EXPECT_EQ(checkpoint_flags, flags);
  EXPECT_EQ(g.checkpoint_persons_met, g.persons_met);
  EXPECT_EQ(g.checkpoint_chapter, 6);
  EXPECT_EQ(g.checkpoint_person, g.current_person);
  EXPECT_EQ(g.checkpoint_last_picture, g.last_picture);
  EXPECT_EQ(g.checkpoint_last_text, g.last_text);
  EXPECT_EQ(g.checkpoint_last_x, g.last_picture_x);
  EXPECT_EQ(g.checkpoint_last_y, g.last_picture_y);
  EXPECT_EQ(read_bytes(saves / "perstmp.dat"), std::vector<unsigned char>(persons.begin(), persons.end()));
  EXPECT_EQ(g.record_count, 0);
  EXPECT_EQ(g.replay_index, 0);
}

TEST_F(Checkpoint, RestoringOneBringsBackTheStateAndThePersonFileAndKeepsTheRecordCounters) {
  fill_state(4);
  const auto taken = saved_game_image(engine.game);
  take_checkpoint(engine);
  fill_state(9);
  GameState& g = engine.game;
  g.record_count = 6;
  g.replay_index = 2;
  restore_checkpoint(engine);
  EXPECT_EQ(saved_game_image(g), taken);
  EXPECT_EQ(g.record_count, 6);
  EXPECT_EQ(g.replay_index, 2);

  // The Person table comes from the file, whatever the file holds now.
  std::vector<unsigned char> on_disk(PERSON_TABLE_BYTES);
  for (int i = 0; i < PERSON_TABLE_BYTES; ++i) on_disk[i] = static_cast<unsigned char>(0xFF - i);
  write_bytes(saves / "perstmp.dat", on_disk);
  restore_checkpoint(engine);
  EXPECT_EQ(std::vector<unsigned char>(persons.begin(), persons.end()), on_disk);
  take_checkpoint(engine);
  EXPECT_EQ(read_bytes(saves / "perstmp.dat"), on_disk);
}

TEST_F(Checkpoint, OnlyTheLow8BitsOfTheChapterAreKept) {
  engine.game.chapter = 0x0106;
  take_checkpoint(engine);
  EXPECT_EQ(engine.game.checkpoint_chapter, 6);
  restore_checkpoint(engine);
  EXPECT_EQ(engine.game.chapter, 6);
}

TEST_F(Checkpoint, AShortPersonFileFillsOnlyWhatItReaches) {
  fill_state(2);
  take_checkpoint(engine);
  const auto kept = persons;
  write_bytes(saves / "perstmp.dat", std::vector<unsigned char>(10, 0xCD));
  restore_checkpoint(engine);
  for (int i = 0; i < PERSON_TABLE_BYTES; ++i) EXPECT_EQ(persons[i], i < 10 ? 0xCD : kept[i]) << i;
}

TEST_F(Checkpoint, APersonFileThatCannotBeCreatedIsAskedForAtTheNextRestore) {
  test::EngineFixture refusing('E', refusing_config());
  // The player puts a disk with the person file in: two keys, then the retry.
  struct DiskSwap final : Host {
    std::filesystem::path file;
    int idles = 0;
    void idle(Machine& m) override {
      if (++idles > 1) throw ProgramExit{-1};
      write_bytes(file, std::vector<unsigned char>(PERSON_TABLE_BYTES, 0x42));
      m.keyboard = {'k', 'l'};
    }
  } swap;
  swap.file = game / "perstmp.dat";
  refusing.machine.host = &swap;
  fill_state(3);
  Engine& e = refusing.engine;
  e.game = engine.game;
  enter_graphics(e);
  e.game.record_count = 8;
  take_checkpoint(e);
  EXPECT_EQ(e.game.record_count, 0);
  EXPECT_FALSE(std::filesystem::exists(game / "perstmp.dat"));
  restore_checkpoint(e);
  EXPECT_EQ(swap.idles, 1);
  EXPECT_TRUE(refusing.machine.keyboard.empty());
  EXPECT_TRUE(std::all_of(persons.begin(), persons.end(), [](std::uint8_t b) { return b == 0x42; }));
}

}  // namespace
}  // namespace vorn2
