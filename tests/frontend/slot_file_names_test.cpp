/*
 * Runs slot_of_file_name over a table pairing file names with the slot each should give, or
 * nullopt for no slot. Letter case, a bracketed copy number and a .sav ending are accepted, while
 * a second digit or a leading letter is refused.
 */
#include "frontend/common/slot_file_names.h"

#include <gtest/gtest.h>

#include "game/game.h"

namespace vorn2 {
namespace {

TEST(SlotFileNames, TakesASlotsNameAsTheProgramWritesItOrABrowserOrACopyRenamesIt) {
  const struct {
    const char* name;
    std::optional<int> slot;
  } cases[] = {
      {"vorn3", 3},
      {"VORN3", 3},
      {"vorn0", 0},
      {"vorn9", 9},
      {"vorn3 (1)", 3},
      {"vorn3 (12)", 3},
      {"vorn3.sav", 3},
      {"vorn3 (2).sav", 3},
      {"vorn31", std::nullopt},
      {"vorn", std::nullopt},
      {"vorn3 (x)", std::nullopt},
      {"vorn3 (1", std::nullopt},
      {"xvorn3", std::nullopt},
      {"perstmp.dat", std::nullopt},
      {"", std::nullopt},
  };
  ASSERT_EQ(saved_game_file(3), "vorn3") << "the cases name the program's own files";
  for (const auto& c : cases) EXPECT_EQ(slot_of_file_name(c.name), c.slot) << c.name;
}

}  // namespace
}  // namespace vorn2
