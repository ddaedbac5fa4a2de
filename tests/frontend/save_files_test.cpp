/*
 * Runs the vorn2-play launcher on temporary folders and checks how it lists, exports and imports
 * saved games. saved_game() builds the bytes, play() runs the launcher, and the tests compare its
 * exit status, its messages and the files it leaves. Status 0 means the work was done, 1 that it
 * was refused or failed, and 2 that the command line was wrong. Where an import of odd bytes is
 * refused, the slot is read back to show that it kept its game.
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
  // The chapter is stored counting from 0, so saved_game(2, 1) is listed as chapter 3. The bytes
  // left at zero are valid values: import accepts such a game.
  std::vector<unsigned char> bytes(SAVED_GAME_BYTES, 0);
  bytes[SAVED_CHAPTER_OFFSET] = static_cast<unsigned char>(chapter);
  // Persons lie 4 bytes apart and the second byte of an entry marks the person as met, so a `met`
  // of 3 sets bytes 1, 5 and 9 of the table.
  for (int p = 0; p < met; ++p) bytes[SAVED_PERSON_TABLE_OFFSET + 4 * p + 1] = 1;
  return bytes;
}

// `input` is the path of the file that becomes the launcher's standard input; the default leaves
// it empty, so an import from "-" has to name a file here.
test::ProgramRun play(const fs::path& saves, std::vector<std::string> args, const std::string& input = "/dev/null") {
  args.insert(args.begin(), {"--saves", saves.string()});
  return test::run_program("vorn2-play", args, input);
}

TEST(SaveFiles, TheLauncherListsTheSlotsOfTheSaveFolder) {
  test::TempFolder saves;
  EXPECT_EQ(play(saves.path(), {"--list-saves"}).out, "no saved games in " + saves.path().string() + "\n");
  test::write_bytes(saves / slot_file_name(3), saved_game(2, 1));
  test::write_bytes(saves / slot_file_name(0), saved_game(0, 4));
  // Three bytes are no game, yet the file must still be listed with its size, and the listing as a
  // whole must still succeed. The slots are written as 3, 0, 7 to show that the list is ordered by
  // slot.
  test::write_bytes(saves / slot_file_name(7), {1, 2, 3});
  const test::ProgramRun run = play(saves.path(), {"--list-saves"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The dates are the files' own, in local time: YYYY-MM-DD HH:MM.
  std::string masked = run.out;
  // The 8 skipped characters are ", saved " itself. Masking runs from there to the end of the
  // line, so the slot, chapter and person numbers before it are still compared, as is the line of
  // slot 7, which has no date.
  for (std::size_t at = masked.find(", saved "); at != std::string::npos; at = masked.find(", saved ", at + 1)) {
    for (std::size_t i = at + 8; i < masked.size() && masked[i] != '\n'; ++i) {
      if (std::isdigit(static_cast<unsigned char>(masked[i]))) masked[i] = 'n';
    }
  }
  EXPECT_EQ(masked,
            "slot 0: chapter 1, 4 persons met, saved nnnn-nn-nn nn:nn\n"
            "slot 3: chapter 3, 1 person met, saved nnnn-nn-nn nn:nn\n"
            "slot 7: not a saved game (3 bytes, where a saved game has 348)\n");
}

TEST(SaveFiles, SavedGamesAreCopiedOutAndInWhole) {
  test::TempFolder saves;
  test::TempFolder elsewhere;
  const auto game = saved_game(5, 3);
  test::write_bytes(saves / slot_file_name(2), game);

  EXPECT_EQ(play(saves.path(), {"--export-save", "2", (elsewhere / "kept.sav").string()}).status, 0);
  EXPECT_EQ(test::read_bytes(elsewhere / "kept.sav"), game);
  // Slot 9 has no file yet, so this import has to create it.
  EXPECT_EQ(play(saves.path(), {"--import-save", "9", (elsewhere / "kept.sav").string()}).status, 0);
  EXPECT_EQ(test::read_bytes(saves / slot_file_name(9)), game);

  const test::ProgramRun empty = play(saves.path(), {"--export-save", "4", (elsewhere / "none.sav").string()});
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("slot 4 is empty"), std::string::npos) << empty.err;
  // A failed export must not leave an empty file behind at the target.
  EXPECT_FALSE(fs::exists(elsewhere / "none.sav"));

  // A file of another size is refused and the slot keeps its game.
  const struct {
    std::size_t size;
    // One byte too few, none at all and one byte too many. The message for the long file gives
    // only the limit, not the file's own size.
    std::string said;
  } sizes[] = {{347, "347 bytes"}, {0, "0 bytes"}, {349, "longer than a saved game's 348 bytes"}};
  for (const auto& [size, said] : sizes) {
    test::write_bytes(elsewhere / "odd.sav", std::vector<unsigned char>(size, 7));
    const test::ProgramRun odd = play(saves.path(), {"--import-save", "2", (elsewhere / "odd.sav").string()});
    EXPECT_EQ(odd.status, 1) << size;
    EXPECT_NE(odd.err.find("odd.sav is not a saved game: " + said), std::string::npos) << odd.err;
    EXPECT_EQ(test::read_bytes(saves / slot_file_name(2)), game);
  }
  EXPECT_EQ(play(saves.path(), {"--import-save", "2", (elsewhere / "missing.sav").string()}).status, 1);
  // Slot 12 does not exist and the next line lacks its path: both are errors of the command line,
  // hence 2, while the missing file above is a failure of the work, hence 1.
  EXPECT_EQ(play(saves.path(), {"--export-save", "12", (elsewhere / "x.sav").string()}).status, 2);
  EXPECT_EQ(play(saves.path(), {"--import-save", "1"}).status, 2);
}

// "-" is the standard output of an export and the standard input of an
// import; an export replaces a file that is there only with --force.
TEST(SaveFiles, DashIsTheStandardStreamAndAnExportReplacesAFileOnlyWithForce) {
  test::TempFolder saves;
  test::TempFolder elsewhere;
  const auto game = saved_game(4, 2);
  test::write_bytes(saves / slot_file_name(1), game);

  const test::ProgramRun out = play(saves.path(), {"--export-save", "1", "-"});
  EXPECT_EQ(out.status, 0) << out.err;
  // The comparison goes by the full length of the output, since a saved game is mostly zero bytes
  // that would end a C string early.
  EXPECT_EQ(std::vector<unsigned char>(out.out.begin(), out.out.end()), game);
  // A dash taken for a path would have left a file of that name in the working folder.
  EXPECT_FALSE(fs::exists(fs::current_path() / "-"));

  test::write_bytes(elsewhere / "in.sav", game);
  EXPECT_EQ(play(saves.path(), {"--import-save", "6", "-"}, (elsewhere / "in.sav").string()).status, 0);
  EXPECT_EQ(test::read_bytes(saves / slot_file_name(6)), game);
  test::write_bytes(elsewhere / "short.sav", {1, 2, 3});
  const test::ProgramRun odd = play(saves.path(), {"--import-save", "6", "-"}, (elsewhere / "short.sav").string());
  EXPECT_EQ(odd.status, 1);
  EXPECT_EQ(odd.err,
            "vorn2-play: --import-save: the standard input is not a saved game: 3 bytes, where a saved game has 348\n");
  EXPECT_EQ(test::read_bytes(saves / slot_file_name(6)), game);

  const fs::path there = elsewhere / "there.sav";
  // A single byte that differs from the game shows whether the refused export touched the file.
  test::write_bytes(there, {9});
  const test::ProgramRun refused = play(saves.path(), {"--export-save", "1", there.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "vorn2-play: --export-save: " + there.string() + " is there already (--force replaces it)\n");
  EXPECT_EQ(test::read_bytes(there), std::vector<unsigned char>{9});
  EXPECT_EQ(play(saves.path(), {"--export-save", "1", there.string(), "--force"}).status, 0);
  EXPECT_EQ(test::read_bytes(there), game);
  EXPECT_EQ(play(saves.path(), {"--force"}).status, 2) << "--force goes with --export-save";
}

// Import takes only a game play could have saved, and says what is wrong
// with anything else; the slot keeps its game.
TEST(SaveFiles, ImportRefusesAFileThatHoldsNoGameNamingWhatIsWrong) {
  test::TempFolder saves;
  test::TempFolder elsewhere;
  const auto game = saved_game(2, 1);
  test::write_bytes(saves / slot_file_name(4), game);
  std::vector<unsigned char> random(SAVED_GAME_BYTES);
  std::uint32_t seed = 348;
  // A fixed seed gives the same bytes on each run, with the unsigned product wrapping at 32 bits.
  // The shift takes bits 16 to 23 because the low bits of such a generator repeat after short
  // periods. The file has the right size, so it must be refused for its contents.
  for (auto& b : random) b = static_cast<unsigned char>((seed = seed * 1103515245 + 12345) >> 16);
  auto chapter_7 = game;
  // The first value past the range; the rest of the game stays valid, so the message can only be
  // about the chapter.
  chapter_7[SAVED_CHAPTER_OFFSET] = 7;
  auto flag_2 = game;
  // The flags start at byte 8 with one byte each, so flag 30 is byte 38.
  flag_2[8 + 30] = 2;
  const struct {
    std::vector<unsigned char> file;
    std::string said;
  } cases[] = {
      {random, "is not a saved game: "},
      {chapter_7, "is not a saved game: the chapter is 7, outside 0..6"},
      {flag_2, "is not a saved game: flag 30 is 2, outside 0..1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    test::write_bytes(elsewhere / "in.sav", c.file);
    const test::ProgramRun run = play(saves.path(), {"--import-save", "4", (elsewhere / "in.sav").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(test::read_bytes(saves / slot_file_name(4)), game);
  }
  const test::ProgramRun folder = play(saves.path(), {"--import-save", "4", elsewhere.path().string()});
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.err.find("cannot read " + elsewhere.path().string() + ": a folder"), std::string::npos)
      << folder.err;
}

// The launcher's writes are new files renamed over their targets: a link
// planted at the target is replaced (with --force), not followed; a device
// is written into and stays a device; a folder is refused and nothing is left
// beside it.
TEST(SaveFiles, ExportAndImportNeverWriteThroughALinkOrReplaceADevice) {
  test::TempFolder saves;
  test::TempFolder elsewhere;
  const auto game = saved_game(3, 2);
  test::write_bytes(saves / slot_file_name(1), game);
  test::write_bytes(elsewhere / "victim", {1, 2, 3});

  fs::create_symlink(elsewhere / "victim", elsewhere / "out.sav");
  // The link itself counts as a file that is there, so without --force the export stops before the
  // victim is in question.
  EXPECT_EQ(play(saves.path(), {"--export-save", "1", (elsewhere / "out.sav").string()}).status, 1)
      << "a link is there already";
  EXPECT_EQ(play(saves.path(), {"--export-save", "1", (elsewhere / "out.sav").string(), "--force"}).status, 0);
  EXPECT_FALSE(fs::is_symlink(elsewhere / "out.sav"));
  EXPECT_EQ(test::read_bytes(elsewhere / "out.sav"), game);
  EXPECT_EQ(test::read_bytes(elsewhere / "victim"), (std::vector<unsigned char>{1, 2, 3}));

  fs::create_symlink(elsewhere / "victim", saves / slot_file_name(6));
  // The source is the out.sav exported above, by now a plain file holding the game. No --force is
  // needed, as an import may replace what the slot holds.
  EXPECT_EQ(play(saves.path(), {"--import-save", "6", (elsewhere / "out.sav").string()}).status, 0);
  EXPECT_FALSE(fs::is_symlink(saves / slot_file_name(6)));
  EXPECT_EQ(test::read_bytes(elsewhere / "victim"), (std::vector<unsigned char>{1, 2, 3}));

  // The device exists, but needs no --force because writing into it replaces nothing.
  EXPECT_EQ(play(saves.path(), {"--export-save", "1", "/dev/null"}).status, 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  fs::create_directory(elsewhere / "folder");
  const test::ProgramRun onto_folder = play(saves.path(), {"--export-save", "1", (elsewhere / "folder").string()});
  EXPECT_EQ(onto_folder.status, 1);
  EXPECT_NE(onto_folder.err.find("cannot write"), std::string::npos) << onto_folder.err;
  EXPECT_TRUE(fs::is_empty(elsewhere / "folder"));
  // A temporary file left over from the refused export would make this 4.
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), {}), 3);  // victim, out.sav, folder
}

// The launcher finds a slot's file as the game does, in any case.
TEST(SaveFiles, ASlotFileInCapitalsIsListedExportedAndReplaced) {
  test::TempFolder saves;
  test::TempFolder elsewhere;
  const auto game = saved_game(4, 1);
  // The name is spelled out here because the test depends on its capitals.
  test::write_bytes(saves / "VORN3", game);
  EXPECT_NE(play(saves.path(), {"--list-saves"}).out.find("slot 3: chapter 5"), std::string::npos);
  EXPECT_EQ(play(saves.path(), {"--export-save", "3", (elsewhere / "out.sav").string()}).status, 0);
  EXPECT_EQ(test::read_bytes(elsewhere / "out.sav"), game);
  test::write_bytes(elsewhere / "other.sav", saved_game(1, 0));
  EXPECT_EQ(play(saves.path(), {"--import-save", "3", (elsewhere / "other.sav").string()}).status, 0);
  // The import has to reuse the name it found; a second file in small letters would leave two
  // files for slot 3.
  EXPECT_EQ(test::read_bytes(saves / "VORN3"), saved_game(1, 0));
  // Where the file system ignores case, vorn3 exists as the same file, which is allowed. The
  // existence check comes first because equivalent() reports an error for a missing file.
  EXPECT_FALSE(fs::exists(saves / "vorn3") && !fs::equivalent(saves / "vorn3", saves / "VORN3"));
}

}  // namespace
}  // namespace vorn2
