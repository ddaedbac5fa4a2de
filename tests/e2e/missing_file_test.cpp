/*
 * Removes one text file from a built game and plays it headless, to check that the host names the
 * file and both folders searched, once for each try of the disk error prompt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_program.h"
#include "support/test_game.h"

namespace vorn2 {
namespace {

// The search resumes one character on, so overlapping matches count: "aa" is found twice in "aaa".
std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(MissingFile, TheHostSaysWhichFileTheDiskErrorPromptWaitsForAndWhere) {
  test::TestGame game;
  game.build();
  std::filesystem::remove(game.data() / "texte0.bin");
  const auto script = game.saves() / "missing.script";
  // Title page, then chapter 0 asks for its texts: two keys a try, three tries.
  std::ofstream(script) << "key Enter\nkey Space\nkey Space 4\n";
  const auto run = test::run_program("vorn2", {"E", "V2", "--data", game.data().string(), "--saves",
                                               game.saves().string(), "--headless", script.string()});
  EXPECT_EQ(run.status, 0);
  // The save folder is named before the game folder, and the whole line must match.
  const std::string said =
      "vorn2: cannot find texte0.bin in " + game.saves().string() + " or " + game.data().string() + "\n";
  EXPECT_EQ(count_of(run.err, said), 3u) << run.err;
}

}  // namespace
}  // namespace vorn2
