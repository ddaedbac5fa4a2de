#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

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
  fill_state(9);
  GameState& g = engine.game;
  g.record_count = 6;
  g.replay_index = 2;
  restore_checkpoint(engine);
  EXPECT_EQ(saved_game_image(g), taken);
  EXPECT_EQ(g.record_count, 6);
  EXPECT_EQ(g.replay_index, 2);
}

TEST_F(Checkpoint, OnlyTheLow8BitsOfTheChapterAreKept) {
  // The low byte is 6 and the high byte 1 is dropped, so the restore gives 6, not 262.
  engine.game.chapter = 0x0106;
  take_checkpoint(engine);
  EXPECT_EQ(engine.game.checkpoint_chapter, 6);
  restore_checkpoint(engine);
  EXPECT_EQ(engine.game.chapter, 6);
}

// A person file that no longer holds what this run's checkpoint wrote (a
// second run on the same save folder wrote its own, a short one, none at
// all) is passed over for the program's own copy, without a prompt (a key
// asked for would end the test).
TEST_F(Checkpoint, APersonFileThisRunDidNotWriteLastIsPassedOverWithoutAPrompt) {
  std::vector<unsigned char> other_run(PERSON_TABLE_BYTES);
  for (int i = 0; i < PERSON_TABLE_BYTES; ++i) other_run[i] = static_cast<unsigned char>(0xFF - i);
  const struct {
    const char* what;
    std::optional<std::vector<unsigned char>> file;
  } cases[] = {
      {"another run's table", other_run},
      {"a short file", std::vector<unsigned char>(10, 0xCD)},
      {"a longer file",
       [&] {
         auto f = other_run;
         f.push_back(0);
         return f;
       }()},
      {"no file", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fill_state(2);
    take_checkpoint(engine);
    const auto taken = persons;
    if (c.file) {
      write_bytes(saves / "perstmp.dat", *c.file);
    } else {
      std::filesystem::remove(saves / "perstmp.dat");
    }
    fill_state(7);
    restore_checkpoint(engine);
    EXPECT_EQ(persons, taken);
  }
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
