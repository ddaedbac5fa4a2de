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
  bytes[SAVED_CHAPTER_OFFSET] = static_cast<unsigned char>(chapter);
  for (int p = 0; p < met; ++p) bytes[SAVED_PERSON_TABLE_OFFSET + 4 * p + 1] = 1;
  return bytes;
}

test::ProgramRun play(const fs::path& saves, std::vector<std::string> args, const std::string& input = "/dev/null") {
  args.insert(args.begin(), {"--saves", saves.string()});
  return test::run_program("vorn2-play", args, input);
}

TEST(SaveFiles, TheLauncherListsTheSlotsOfTheSaveFolder) {
  test::TempFolder saves;
  EXPECT_EQ(play(saves.path(), {"--list-saves"}).out, "no saved games in " + saves.path().string() + "\n");
  test::write_bytes(saves / slot_file_name(3), saved_game(2, 1));
  test::write_bytes(saves / slot_file_name(0), saved_game(0, 4));
  test::write_bytes(saves / slot_file_name(7), {1, 2, 3});
  const test::ProgramRun run = play(saves.path(), {"--list-saves"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The dates are the files' own, in local time: YYYY-MM-DD HH:MM.
  std::string masked = run.out;
  for (std::size_t at = masked.find(", saved "); at != std::string::npos; at = masked.find(", saved ", at + 1)) {
    for (std::size_t i = at + 8; i < masked.size() && masked[i] != '\n'; ++i) {
      if (std::isdigit(static_cast<unsigned char>(masked[i]))) masked[i] = 'n';
    }
  }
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
  EXPECT_FALSE(fs::exists(elsewhere / "none.sav"));

  // A file of another size is refused and the slot keeps its game.
  for (const std::size_t size : {std::size_t{347}, std::size_t{349}, std::size_t{0}}) {
    test::write_bytes(elsewhere / "odd.sav", std::vector<unsigned char>(size, 7));
    const test::ProgramRun odd = play(saves.path(), {"--import-save", "2", (elsewhere / "odd.sav").string()});
    EXPECT_EQ(odd.status, 1) << size;
    EXPECT_NE(odd.err.find("odd.sav is not a saved game: " + std::to_string(size) + " bytes"), std::string::npos)
        << odd.err;
    EXPECT_EQ(test::read_bytes(saves / slot_file_name(2)), game);
  }
  EXPECT_EQ(play(saves.path(), {"--import-save", "2", (elsewhere / "missing.sav").string()}).status, 1);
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
  EXPECT_EQ(std::vector<unsigned char>(out.out.begin(), out.out.end()), game);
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
  test::write_bytes(there, {9});
  const test::ProgramRun refused = play(saves.path(), {"--export-save", "1", there.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "vorn2-play: --export-save: " + there.string() + " is there already (--force replaces it)\n");
  EXPECT_EQ(test::read_bytes(there), std::vector<unsigned char>{9});
  EXPECT_EQ(play(saves.path(), {"--export-save", "1", there.string(), "--force"}).status, 0);
  EXPECT_EQ(test::read_bytes(there), game);
  EXPECT_EQ(play(saves.path(), {"--force"}).status, 2) << "--force goes with --export-save";
}

}  // namespace
}  // namespace vorn2
