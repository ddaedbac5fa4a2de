/*
 * Runs the save and restore commands on typed keys and checks the slot file, the game state, the
 * keys left over and the screen. The fixture's fill_state derives a state from a seed, and an
 * image of that state is compared with the 348-byte file. Its type call clears the buffer before
 * typing, and its host ends the run when a wait finds no key, so a command that asks for too many
 * keys cannot hang. Where a last key is expected to stay unread, it proves that the command took
 * no more than it should.
 */
#include "save/saved_games.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>

#include "display/text_cursor.h"
#include "files/data_files.h"
#include "save/saved_game_rule.h"
#include "save_fixture.h"
#include "support/full_disk.h"

namespace vorn2 {
namespace {

using test::read_bytes;
using test::saved_game_image;
using test::SaveTest;
using test::write_bytes;

using SavedGames = SaveTest;

TEST_F(SavedGames, SlotThreeIsA348ByteFileNamedVorn3AndASecondSaveReplacesIt) {
  fill_state(5);
  const auto first = saved_game_image(engine.game);
  // The slot prompt passes over the letter, Enter and both bytes of the extended key and acts on
  // the digit; the empty buffer shows that all of them were consumed.
  type({'a', 0x0D, 0x00, 0x48, '3'});
  save_game(engine);
  EXPECT_TRUE(machine.keyboard.empty());
  ASSERT_TRUE(std::filesystem::exists(saves / "vorn3"));
  EXPECT_EQ(std::filesystem::file_size(saves / "vorn3"), 348u);
  EXPECT_EQ(read_bytes(saves / "vorn3"), first);

  fill_state(9);
  const auto second = saved_game_image(engine.game);
  // If the two images were equal, the comparison after the second save would prove nothing.
  ASSERT_NE(first, second);
  type({'3'});
  save_game(engine);
  EXPECT_EQ(read_bytes(saves / "vorn3"), second);
  EXPECT_EQ(files_in_saves(), 1u);
  EXPECT_EQ(engine.save.save_file_name[4], '3');
  EXPECT_EQ(engine.save.save_file_name[5], '\0');
}

TEST_F(SavedGames, Flag200IsByte208AndTheChapterBytes265And266) {
  flags[200] = 1;
  engine.game.chapter = 4;
  type({'0'});
  save_game(engine);
  const auto file = read_bytes(saves / "vorn0");
  ASSERT_EQ(file.size(), 348u);
  // The flags start at byte 8, so flag 200 lands at 208. The others began as zero, so a flag
  // written to the wrong place would show.
  for (int i = 0; i < FLAG_COUNT; ++i) EXPECT_EQ(file[8 + i], i == 200 ? 1 : 0) << i;
  EXPECT_EQ(file[265], 4);
  EXPECT_EQ(file[266], 0);
}

TEST_F(SavedGames, EscapeAtTheSlotPromptCreatesOpensAndChangesNothing) {
  write_bytes(saves / "vorn3", std::vector<unsigned char>(348, 0xAB));
  fill_state(1);
  const auto before = saved_game_image(engine.game);
  type({'q', 0x1B, '3'});
  save_game(engine);
  // The '3' after Escape is still waiting, so the prompt ended at 0x1B. The next type call clears
  // it.
  EXPECT_EQ(machine.keyboard.size(), 1u);
  type({0x00, 0x3B, 0x1B, '3'});
  restore_game(engine);
  EXPECT_EQ(machine.keyboard.size(), 1u);
  EXPECT_EQ(saved_game_image(engine.game), before);
  EXPECT_EQ(files_in_saves(), 1u);
  EXPECT_EQ(read_bytes(saves / "vorn3"), std::vector<unsigned char>(348, 0xAB));
}

TEST_F(SavedGames, ARestoreTakesEveryFieldFromTheFile) {
  fill_state(3);
  engine.game.chapter = 4;
  const auto saved = saved_game_image(engine.game);
  write_bytes(saves / "vorn4", saved);
  // Seed 8 gives persons met 0 and current person 9 where the file has 1 and 4, so a field the
  // restore missed would show.
  fill_state(8);
  engine.game.chapter = 1;
  type({'4'});
  restore_game(engine);
  EXPECT_EQ(engine.game.chapter, 4);
  EXPECT_EQ(engine.game.persons_met, saved[264]);
  EXPECT_EQ(engine.game.current_person, saved[267]);
  EXPECT_EQ(saved_game_image(engine.game), saved);
}

TEST_F(SavedGames, WhatIsSavedComesBack) {
  fill_state(6);
  const auto saved = saved_game_image(engine.game);
  type({'6'});
  save_game(engine);
  fill_state(11);
  type({'6'});
  restore_game(engine);
  EXPECT_EQ(saved_game_image(engine.game), saved);
}

TEST_F(SavedGames, AMissingSlotShowsThePromptOnceTakesOneKeyAndChangesNothing) {
  fill_state(2);
  const auto before = saved_game_image(engine.game);
  set_text_cursor(engine, 2, 3);
  type({'7', 'k', 'z'});
  restore_game(engine);
  EXPECT_EQ(machine.keyboard.waiting(), std::deque<std::uint8_t>{'z'});
  EXPECT_EQ(saved_game_image(engine.game), before);
  // On the screen: the echoed digit and the prompt.
  const auto shown = machine.video->vram();
  // The expected screen is rebuilt by hand from a fresh graphics start: the digit's glyph ('7' is
  // 0x37, so glyph 0x17) and a single disk prompt at the same cursor.
  enter_graphics(engine);
  set_text_cursor(engine, 2, 3);
  draw_glyph(engine, '7' - 0x20);
  type({'k'});
  show_disk_error(engine);
  EXPECT_EQ(machine.video->vram(), shown);
}

TEST_F(SavedGames, TheSlotDigitIsEchoedAtTheTextCursorAndTheTextWindowClearedAfter) {
  const auto blank = machine.video->vram();
  write_bytes(saves / "vorn5", std::vector<unsigned char>(348, 0));
  const std::function<void(Engine&)> commands[] = {[](Engine& e) { save_game(e); }, restore_game};
  for (const auto& command : commands) {
    enter_graphics(engine);
    set_text_cursor(engine, 20, 12);
    // This glyph must be gone after the command, since the expected screen holds only the echoed
    // '5' (0x35 - 0x20 = 0x15).
    draw_glyph(engine, 0x21);
    // Above the text window, so that the clearing at the end leaves it.
    set_text_cursor(engine, 2, 3);
    type({'5'});
    command(engine);
    const auto shown = machine.video->vram();
    EXPECT_NE(shown, blank);
    enter_graphics(engine);
    set_text_cursor(engine, 2, 3);
    draw_glyph(engine, 0x15);
    EXPECT_EQ(machine.video->vram(), shown);
  }
}

// A slot holds a game only when play could have saved it: anything else is
// a slot that cannot be opened, the prompt shown once and the game unchanged.
TEST_F(SavedGames, ASlotThatHoldsNoGameShowsThePromptOnceAndChangesNothing) {
  fill_state(4);
  const auto saved = saved_game_image(engine.game);
  // Works on a fresh copy of a valid image each time, so a refusal can come only from the byte
  // changed in that case.
  auto with = [&saved](int offset, std::uint8_t value) {
    auto file = saved;
    file[offset] = value;
    return file;
  };
  const struct {
    const char* what;
    std::vector<unsigned char> file;
    const char* fault;
  } cases[] = {
      {"empty", {}, "0 bytes, where a saved game has 348"},
      {"short", {saved.begin(), saved.end() - 1}, "347 bytes, where a saved game has 348"},
      {"long",
       [&] {
         auto f = saved;
         f.push_back(0);
         return f;
       }(),
       "longer than a saved game's 348 bytes"},
      {"picture 62", with(0, 62), "the picture is 62, outside 0..61"},
      {"negative picture", with(1, 0x80), nullptr},
      {"text 112",
       [&] {
         auto f = with(6, 112);
         f[7] = 0;
         return f;
       }(),
       "the text is 112, outside 0..111"},
      {"flag 2", with(8 + 200, 2), "flag 200 is 2, outside 0..1"},
      {"persons met 2", with(264, 2), "persons met is 2, outside 0..1"},
      {"chapter 7",
       [&] {
         auto f = with(265, 7);
         f[266] = 0;
         return f;
       }(),
       "the chapter is 7, outside 0..6"},
      {"chapter 260", with(266, 1), "the chapter is 260, outside 0..6"},
      {"person 21", with(267, 21), "the current person is 21, outside 0..20"},
      {"first etat 110", with(268 + 4 * 2, 110), "person 3's first etat is 110, outside 0..109"},
      {"met 2", with(268 + 1, 2), "person 1's met is 2, outside 0..1"},
      {"step 100", with(268 + 4 * 19 + 2, 100), "person 20's step is 100, outside 0..99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fault) {
      EXPECT_EQ(check_saved_game(c.file), c.fault);
    }
    EXPECT_TRUE(check_saved_game(c.file).has_value());
    write_bytes(saves / "vorn8", c.file);
    // The game in memory comes from seed 13 and the files from seed 4, so a restore that copied
    // some fields before refusing would change the image.
    fill_state(13);
    const auto before = saved_game_image(engine.game);
    type({'8', 'k', 'z'});
    EXPECT_EQ(restore_game(engine), SaveOutcome::DiskError);
    EXPECT_EQ(machine.keyboard.waiting(), std::deque<std::uint8_t>{'z'});
    EXPECT_EQ(saved_game_image(engine.game), before);
  }
  // The edges of every range are games, and the unused fourth byte of a person any value.
  auto edges = with(0, 61);
  edges[6] = 111;
  edges[265] = 6;
  edges[267] = 20;
  edges[268] = 109;
  edges[268 + 2] = 99;
  edges[268 + 3] = 0xFF;
  EXPECT_EQ(check_saved_game(edges), std::nullopt);
  EXPECT_EQ(check_saved_game(saved), std::nullopt);
}

TEST_F(SavedGames, ASaveIntoAFolderThatRefusesWritesShowsThePromptAndTheGameGoesOn) {
  fill_state(7);
  test::EngineFixture refusing('E', refusing_config());
  refusing.machine.host = &host;
  Engine& e = refusing.engine;
  // The copied state still points to the fixture's tables, so the flags and persons from
  // fill_state are what this engine saves. Its keys go straight to its own keyboard, because type
  // feeds the fixture's machine.
  e.game = engine.game;
  enter_graphics(e);
  const auto before = saved_game_image(e.game);
  refusing.machine.keyboard.type({'2', 'k', 'z'});
  EXPECT_EQ(save_game(e), SaveOutcome::DiskError);
  EXPECT_EQ(refusing.machine.keyboard.waiting(), std::deque<std::uint8_t>{'z'});
  EXPECT_EQ(saved_game_image(e.game), before);
  EXPECT_FALSE(std::filesystem::exists(game / "vorn2"));
}

TEST_F(SavedGames, ASaveTheFullDiskCutsShortShowsThePromptAndKeepsTheEarlierSave) {
  fill_state(1);
  type({'1'});
  EXPECT_EQ(save_game(engine), SaveOutcome::Written);
  const auto earlier = read_bytes(saves / "vorn1");
  // A limit inside each field in turn: the flags, the Person table, the last byte.
  for (const rlim_t room : {100, 300, 347}) {
    SCOPED_TRACE(room);
    fill_state(2);
    type({'1', 'k', 'z'});
    SaveOutcome outcome{};
    {
      test::FullDisk full(room);
      outcome = save_game(engine);
    }
    EXPECT_EQ(outcome, SaveOutcome::DiskError);
    EXPECT_EQ(machine.keyboard.waiting(), std::deque<std::uint8_t>{'z'});  // the prompt took its key
    EXPECT_EQ(read_bytes(saves / "vorn1"), earlier);
    EXPECT_EQ(files_in_saves(), 1u);
  }
}

TEST_F(SavedGames, EscapeAtTheSlotPromptIsNoDiskError) {
  // Escape is the only key, so a disk prompt waiting for another would end the run with
  // ProgramExit.
  type({0x1B});
  EXPECT_EQ(save_game(engine), SaveOutcome::Escaped);
}

TEST_F(SavedGames, ASaveInterruptedBeforeItsCloseLeavesTheEarlierFileWhole) {
  fill_state(1);
  type({'1'});
  save_game(engine);
  const auto earlier = read_bytes(saves / "vorn1");
  fill_state(2);
  // The process is killed half way through the writes, with no core left.
  const auto killed_while_saving = [this] {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    // With the default action in place, the write that passes 100 bytes kills the process. Were
    // the signal ignored, the write would merely fail and the save would carry on.
    signal(SIGXFSZ, SIG_DFL);
    type({'1'});
    save_game(engine);
    // Reached only if the save outlives the limit; a normal exit then fails the KilledBySignal
    // check.
    std::exit(0);
  };
  // The call runs in a child process, so the lowered limits and the kill do not touch the test
  // itself, while the save folder on disk is shared and can be inspected afterwards.
  EXPECT_EXIT(killed_while_saving(), ::testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(read_bytes(saves / "vorn1"), earlier);
}

}  // namespace
}  // namespace vorn2
