/*
 * Checks what is worked out from a game's location before it starts: its title, the needed files
 * it lacks, and a save folder name of its own.
 */
#include "frontend/common/game_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/data_file_names.h"
#include "game/game.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

TEST(GameFolder, TheNameIsTheTitleTheStudioWroteElseTheFoldersName) {
  test::TempFolder parent;
  const auto folder = parent / "lettre";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(game_title({folder_source(folder)}), "lettre");
  EXPECT_EQ(game_title({folder_source(parent / "lettre" / ".")}), "lettre");
  std::ofstream(folder / GAME_TITLE_FILE) << "La Lettre au Vent\n";
  EXPECT_EQ(game_title({folder_source(folder)}), "La Lettre au Vent");
}

// Only music0.bin is left out. The display letter is itself a needed file: "e" satisfies 'E',
// while 'H' is reported ahead of the data file.
TEST(GameFolder, NamesTheFilesTheGameNeedsToStartWhateverTheirCase) {
  test::TempFolder folder;
  for (const char* name : {"PRETEXT.BIN", "garde0.bin", "Str0.dat", "texte0.bin", "prese0.bin", "image0.bin", "e"}) {
    std::ofstream(folder / name) << "x";
  }
  EXPECT_EQ(missing_game_files({folder_source(folder.path())}, 'E'), std::vector<std::string>{"music0.bin"});
  EXPECT_EQ(missing_game_files({folder_source(folder.path())}, 'H'), (std::vector<std::string>{"H", "music0.bin"}));
}

// The part after "game-" depends on the whole path, otherwise two games would share saves. A
// trailing "." must not change it, or a game would lose sight of its own.
TEST(GameFolder, TwoFoldersOfOneNameHaveTheirOwnSaveFolders) {
  test::TempFolder a;
  test::TempFolder b;
  std::filesystem::create_directories(a / "game");
  std::filesystem::create_directories(b / "game");
  const std::string first = save_folder_name(a / "game");
  EXPECT_EQ(first.rfind("game-", 0), 0u) << first;
  EXPECT_NE(first, save_folder_name(b / "game"));
  EXPECT_EQ(first, save_folder_name(a / "game" / "."));
}

}  // namespace
}  // namespace vorn2
