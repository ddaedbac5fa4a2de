#include "save/saved_games.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>

#include "display/text_cursor.h"
#include "files/data_files.h"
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
  type({'a', 0x0D, 0x00, 0x48, '3'});
  save_game(engine);
  EXPECT_TRUE(machine.keyboard.empty());
  ASSERT_TRUE(std::filesystem::exists(saves / "vorn3"));
  EXPECT_EQ(std::filesystem::file_size(saves / "vorn3"), 348u);
  EXPECT_EQ(read_bytes(saves / "vorn3"), first);

  fill_state(9);
  const auto second = saved_game_image(engine.game);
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

TEST_F(SavedGames, AShortFileFillsOnlyWhatItReaches) {
  fill_state(4);
  auto file = saved_game_image(engine.game);
  // Lengths that stop inside a word, at field edges and inside the tables.
  for (const std::size_t length : {0u, 1u, 3u, 8u, 9u, 263u, 264u, 265u, 266u, 267u, 268u, 300u, 347u}) {
    write_bytes(saves / "vorn8", {file.begin(), file.begin() + static_cast<long>(length)});
    fill_state(13);
    engine.game.chapter = 0x0A0B;  // both bytes unlike the file's
    auto expected = saved_game_image(engine.game);
    std::copy_n(file.begin(), length, expected.begin());
    type({'8'});
    restore_game(engine);
    EXPECT_EQ(saved_game_image(engine.game), expected) << length;
  }
  // Bytes past the 348 are never read.
  file.resize(400, 0xEE);
  write_bytes(saves / "vorn8", file);
  fill_state(13);
  type({'8'});
  restore_game(engine);
  file.resize(348);
  EXPECT_EQ(saved_game_image(engine.game), file);
}

TEST_F(SavedGames, ASaveIntoAFolderThatRefusesWritesShowsThePromptAndTheGameGoesOn) {
  fill_state(7);
  test::EngineFixture refusing('E', refusing_config());
  refusing.machine.host = &host;
  Engine& e = refusing.engine;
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
    signal(SIGXFSZ, SIG_DFL);
    type({'1'});
    save_game(engine);
    std::exit(0);
  };
  EXPECT_EXIT(killed_while_saving(), ::testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(read_bytes(saves / "vorn1"), earlier);
}

}  // namespace
}  // namespace vorn2
