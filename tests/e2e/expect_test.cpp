// The headless "expect" lines: a walkthrough that tests as it plays.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "frontend/headless/script.h"
#include "support/headless_run.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace vorn2 {
namespace {

// Past the title page to chapter 0, where the quit prompt can be asked.
constexpr const char* TO_CHAPTER_0 = "key Enter\nkey Space\n";

TEST(Expect, AStateThatDiffersOrAnEndOtherThanTheOneExpectedEndsTheRunWithStatus3) {
  test::TestGame game;
  game.build();
  // "expect exit" stands before the keys that end the game, so it is kept until the end comes.
  // When it is met, the run returns the game's own status, 27, and not 0.
  const struct {
    std::string script;
    int status;
  } cases[] = {
      {std::string(TO_CHAPTER_0) + "expect chapter 0\nexpect persons_met 0\n", 0},
      {std::string(TO_CHAPTER_0) + "expect chapter 1\nkey Esc\nkey O\n", 3},
      {std::string(TO_CHAPTER_0) + "expect no_such_field 0\n", 3},
      {std::string(TO_CHAPTER_0) + "expect exit 27\nkey Esc\nkey O\n", 27},
      {std::string(TO_CHAPTER_0) + "expect exit 0\nkey Esc\nkey O\n", 3},  // a quit is no end of the game
      {std::string(TO_CHAPTER_0) + "expect exit 27\n", 3},                 // the script runs out first
  };
  for (const auto& c : cases) {
    // One built game serves all rows, but each gets a new saves folder, so no run can find what an
    // earlier one left.
    test::TempFolder saves;
    EXPECT_EQ(test::run_headless(game.data(), saves.path(), c.script).status, c.status) << c.script;
  }
}

TEST(Expect, TheMessageNamesTheFieldTheValueAndTheLine) {
  test::TestGame game;
  game.build();
  test::TempFolder folder;
  const auto script = folder / "chapter.script";
  std::ofstream(script) << TO_CHAPTER_0 << "# the chapter\nexpect chapter 1\n";
  const test::ProgramRun run = test::run_program(
      "vorn2-play", {"--data", game.data().string(), "--saves", folder.path().string(), "--headless", script.string()});
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("headless: line 4: expect chapter 1, but chapter is 0"), std::string::npos) << run.err;
}

TEST(Expect, LinesThatCannotBeReadStopTheScript) {
  // In turn: no value, a word where a number is due, a number beyond the 255 an exit status can
  // hold, and a word too many. The parser is called directly, so no game is needed.
  for (const char* line : {"expect chapter\n", "expect exit soon\n", "expect exit 300\n", "expect a b c\n"}) {
    EXPECT_THROW(parse_script(line, "x.script"), ScriptError) << line;
  }
  EXPECT_NO_THROW(parse_script("expect chapter 2\nexpect exit 0\n", "x.script"));
}

}  // namespace
}  // namespace vorn2
