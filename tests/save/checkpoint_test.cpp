/*
 * Checks that a checkpoint brings back the story state it was taken from, and what happens when
 * its person file is short or cannot be written. The story fields and flags are copied in memory,
 * while the Person table also goes through perstmp.dat in the save folder. Tests fill the state
 * from a seed, take the checkpoint, usually overwrite the state from another seed, then restore
 * and compare.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "save/saved_games.h"
#include "save_fixture.h"
#include "support/full_disk.h"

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
  // Seed 9 moves the chapter from 4 to 2, persons_met from 0 to 1 and current_person from 5 to 10,
  // so a field the restore missed would show.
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
  // The low byte is 6 and the high byte 1 is dropped, so the restore gives 6, not 262.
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
  // Bytes 0 to 9 come from the file; the rest keep their values, such as 32 at index 10.
  for (int i = 0; i < PERSON_TABLE_BYTES; ++i) EXPECT_EQ(persons[i], i < 10 ? 0xCD : kept[i]) << i;
}

TEST_F(Checkpoint, APersonFileThatCannotBeWrittenLeavesUndoTheProgramsOwnCopy) {
  test::EngineFixture refusing('E', refusing_config());
  refusing.machine.host = &host;  // a key asked for ends the test
  // An earlier run's person file, where the platform would find it.
  const std::vector<unsigned char> stale(PERSON_TABLE_BYTES, 0x42);
  // A restore that read this file would fill the table with 0x42 instead of seed 3's bytes.
  write_bytes(game / "perstmp.dat", stale);
  for (const bool stale_file : {true, false}) {
    SCOPED_TRACE(stale_file);
    if (!stale_file) std::filesystem::remove(game / "perstmp.dat");
    fill_state(3);
    Engine& e = refusing.engine;
    // The copy includes the table pointers, so both engines share the fixture's arrays and
    // fill_state changes the table this engine uses.
    e.game = engine.game;
    enter_graphics(e);
    const auto taken = persons;
    e.game.record_count = 8;
    take_checkpoint(e);
    EXPECT_EQ(e.game.record_count, 0);
    fill_state(5);
    e.game.person_table = persons.data();
    restore_checkpoint(e);
    EXPECT_EQ(persons, taken);
  }
}

TEST_F(Checkpoint, APersonFileTheFullDiskCutsShortIsNotTheCheckpoint) {
  fill_state(1);
  take_checkpoint(engine);
  const auto first = read_bytes(saves / "perstmp.dat");
  fill_state(2);
  const auto second = persons;
  {
    test::FullDisk full(40);  // the 80 bytes do not fit
    take_checkpoint(engine);
  }
  EXPECT_EQ(read_bytes(saves / "perstmp.dat"), first);  // the earlier checkpoint's file
  fill_state(3);
  restore_checkpoint(engine);
  // Byte 0 is 1 in the file, 2 at the cut-short checkpoint and 3 before the restore; getting 2
  // back rules out the older file.
  EXPECT_EQ(persons, second);
}

}  // namespace
}  // namespace vorn2
