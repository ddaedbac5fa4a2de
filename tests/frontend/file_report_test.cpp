#include "frontend/common/file_report.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vorn2 {
namespace {

// A file the program could not open is missing only when neither folder holds
// it; one that is there but would not open is unreadable, and named.
TEST(FileReport, SaysCannotFindForAMissingFileAndCannotReadForOneThatIsThere) {
  test::TempFolder saves;
  test::TempFolder game;
  test::write_bytes(game / "TEXTE3.BIN", {1});
  MachineConfig config;
  config.save_folder = saves.path();
  config.game_folder = game.path();
  const struct {
    const char* name;
    FileAccess access;
    std::string said;
  } cases[] = {
      {"texte4.bin", FileAccess::Read,
       "cannot find texte4.bin in " + saves.path().string() + " or " + game.path().string()},
      {"texte3.bin", FileAccess::Read, "cannot read " + (game / "TEXTE3.BIN").string()},
      {"vorn1", FileAccess::Create, "cannot create vorn1 in " + saves.path().string()},
  };
  for (const auto& c : cases) EXPECT_EQ(file_failure(config, c.name, c.access), c.said) << c.name;
}

}  // namespace
}  // namespace vorn2
