#include "frontend/common/file_report.h"

#include <gtest/gtest.h>

#include "platform/game_source.h"
#include "platform/machine.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

// A file the program could not open is missing only when no place holds it
// (the save folder, then each game source); one that is there but would not
// open is unreadable, and named.
TEST(FileReport, SaysCannotFindForAMissingFileAndCannotReadForOneThatIsThere) {
  test::TempFolder saves;
  test::TempFolder game;
  test::TempFolder disk;
  test::write_bytes(game / "TEXTE3.BIN", {1});
  test::write_bytes(disk / "music5.bin", {1});
  test::write_bytes(saves / "vorn2", {1});
  MachineConfig config;
  config.save_folder = saves.path();
  config.game_sources = {folder_source(game.path()), folder_source(disk.path())};
  const Machine machine(config);
  const struct {
    const char* name;
    FileAccess access;
    std::string said;
  } cases[] = {
      {"texte4.bin", FileAccess::Read,
       "cannot find texte4.bin in " + saves.path().string() + ", " + game.path().string() + " or " +
           disk.path().string()},
      {"texte3.bin", FileAccess::Read, "cannot read " + (game / "TEXTE3.BIN").string()},
      {"MUSIC5.BIN", FileAccess::Read, "cannot read " + (disk / "music5.bin").string()},
      {"vorn2", FileAccess::Read, "cannot read " + (saves / "vorn2").string()},
      {"vorn1", FileAccess::Create, "cannot create vorn1 in " + saves.path().string()},
  };
  for (const auto& c : cases) EXPECT_EQ(file_failure(machine, c.name, c.access), c.said) << c.name;
}

}  // namespace
}  // namespace vorn2
