/*
 * Runs the real vorn2-play program on temporary save folders and judges it by its exit status, its
 * output and the files it leaves. saved_game makes the contents of a slot, and play adds the
 * folder to each command line. Status 1 goes with requests that could not be carried out, status 2
 * with command lines that are wrong in themselves.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "core/save_state.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

namespace fs = std::filesystem;

// A saved game of chapter `chapter` with `met` persons met.
std::vector<unsigned char> saved_game(int chapter, int met) {
  std::vector<unsigned char> bytes(SAVED_GAME_BYTES, 0);
  // Chapters are stored from zero but listed from one, so a stored 2 is shown as chapter 3.
  bytes[SAVED_CHAPTER_OFFSET] = static_cast<unsigned char>(chapter);
  // Entries are four bytes long and the second byte marks a person as met: with `met` at 2, the
  // bytes at 1 and 5 of the table are set.
  for (int p = 0; p < met; ++p) bytes[SAVED_PERSON_TABLE_OFFSET + 4 * p + 1] = 1;
  return bytes;
}

test::ProgramRun play(const fs::path& saves, std::vector<std::string> args) {
  // The list is taken by value, so putting the folder first leaves the caller's arguments alone.
  args.insert(args.begin(), {"--saves", saves.string()});
  return test::run_program("vorn2-play", args);
}

TEST(SaveFiles, TheLauncherListsTheSlotsOfTheSaveFolder) {
  test::TempFolder saves;
  EXPECT_EQ(play(saves.path(), {"--list-saves"}).out, "no saved games in " + saves.path().string() + "\n");
  // The slots are written in the order 3, 0, 7 but must be listed by number.
  test::write_bytes(saves / slot_file_name(3), saved_game(2, 1));
  test::write_bytes(saves / slot_file_name(0), saved_game(0, 4));
  test::write_bytes(saves / slot_file_name(7), {1, 2, 3});
  const test::ProgramRun run = play(saves.path(), {"--list-saves"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The dates are the files' own, in local time: YYYY-MM-DD HH:MM.
  std::string masked = run.out;
  for (std::size_t at = masked.find(", saved "); at != std::string::npos; at = masked.find(", saved ", at + 1)) {
    // ", saved " is 8 characters long, so masking starts at the date and stops at the line's end.
    // Slot and chapter numbers stay readable.
    for (std::size_t i = at + 8; i < masked.size() && masked[i] != '\n'; ++i) {
      if (std::isdigit(static_cast<unsigned char>(masked[i]))) masked[i] = 'n';
    }
  }
  // The whole output is compared, including "1 person" in the singular and the damaged slot, which
  // is reported without making the command fail.
  EXPECT_EQ(masked,
            "slot 0: chapter 1, 4 persons met, saved nnnn-nn-nn nn:nn\n"
            "slot 3: chapter 3, 1 person met, saved nnnn-nn-nn nn:nn\n"
            "slot 7: not a saved game (3 bytes)\n");
}

TEST(SaveFiles, SavedGamesAreCopiedOutAndInWhole) {
  test::TempFolder saves;
  test::TempFolder elsewhere;
  const auto game = saved_game(5, 3);
  test::write_bytes(saves / slot_file_name(2), game);

  EXPECT_EQ(play(saves.path(), {"--export-save", "2", (elsewhere / "kept.sav").string()}).status, 0);
  EXPECT_EQ(test::read_bytes(elsewhere / "kept.sav"), game);
  EXPECT_EQ(play(saves.path(), {"--import-save", "9", (elsewhere / "kept.sav").string()}).status, 0);
  EXPECT_EQ(test::read_bytes(saves / slot_file_name(9)), game);

  const test::ProgramRun empty = play(saves.path(), {"--export-save", "4", (elsewhere / "none.sav").string()});
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("slot 4 is empty"), std::string::npos) << empty.err;
  // A refused export must not leave an empty file behind.
  EXPECT_FALSE(fs::exists(elsewhere / "none.sav"));

  // A file of another size is refused and the slot keeps its game.
  for (const std::size_t size : {std::size_t{347}, std::size_t{349}, std::size_t{0}}) {
    // 347 and 349 lie on either side of 348, so a check for only a minimum or only a maximum would
    // be caught.
    test::write_bytes(elsewhere / "odd.sav", std::vector<unsigned char>(size, 7));
    const test::ProgramRun odd = play(saves.path(), {"--import-save", "2", (elsewhere / "odd.sav").string()});
    EXPECT_EQ(odd.status, 1) << size;
    EXPECT_NE(odd.err.find("odd.sav is not a saved game: " + std::to_string(size) + " bytes"), std::string::npos)
        << odd.err;
    EXPECT_EQ(test::read_bytes(saves / slot_file_name(2)), game);
  }
  EXPECT_EQ(play(saves.path(), {"--import-save", "2", (elsewhere / "missing.sav").string()}).status, 1);
  // Slot 12 is out of range, unlike slot 4 above, which is valid but empty; hence 2 and not 1.
  EXPECT_EQ(play(saves.path(), {"--export-save", "12", (elsewhere / "x.sav").string()}).status, 2);
  EXPECT_EQ(play(saves.path(), {"--import-save", "1"}).status, 2);
}

}  // namespace
}  // namespace vorn2
