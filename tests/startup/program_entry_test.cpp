/*
 * Start-up of the built programs is checked from outside: run_program starts vorn2 or vorn2-play
 * as a child process, and each test compares its exit status and captured output. Tests that need
 * a script write it into a TempFolder first. The cases go from refused arguments, through a run
 * that reaches the disk prompt, to the launcher measured against a direct start.
 */
#include <gtest/gtest.h>

#include "startup/program.h"
#include "support/run_program.h"

namespace vorn2 {
namespace {

using test::run_program;

// Lower case is refused for the letter and the marker alike, and a marker cut short to "V" fails
// as well.
TEST(ProgramEntry, AWrongLetterOrMarkerEndsAtOnceWithNothingPrinted) {
  const std::vector<std::vector<std::string>> cases = {{},          {"e", "V2"}, {"E"},      {"E", "XX"},
                                                       {"X", "V2"}, {"", "V2"},  {"C", "V"}, {"EGA", "v2"}};
  for (const auto& args : cases) {
    const auto run = run_program("vorn2", args);
    const std::string shown = args.empty() ? "(none)" : args[0] + " " + (args.size() > 1 ? args[1] : "");
    EXPECT_EQ(run.status, EARLY_END_STATUS) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(run.err, "") << shown;
  }
}

TEST(ProgramEntry, OnlyTheFirstCharacterOfTheLetterCounts) {
  test::TempFolder folder;
  const auto script = folder / "empty.script";
  // The unnamed stream closes at the end of this statement, so the script is complete on disk
  // before the child process opens it.
  std::ofstream(script) << "# the program waits at the disk prompt: no game here\n";
  const auto run =
      run_program("vorn2", {"EGA", "V2anything", "--data", folder.path().string(), "--headless", script.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  // The host names the file the disk prompt waits for.
  EXPECT_EQ(run.err, "vorn2: cannot find pretext.bin in " + folder.path().string() + " or " + folder.path().string() +
                         "\nheadless: script ended\n");
}

TEST(ProgramEntry, AScriptWithAnUnknownCommandStopsBeforeTheEngineStartsAndNamesTheLine) {
  test::TempFolder folder;
  const auto script = folder / "bad.script";
  {
    std::ofstream s(script);
    s << "key Enter\nwait 1\nfly away\n";
  }
  const auto run = run_program("vorn2", {"E", "V2", "--headless", script.string()});
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.out, "");
  // Only the end of the path is searched for, because the folder's name is random.
  EXPECT_NE(run.err.find("bad.script:3: unknown command \"fly\""), std::string::npos) << run.err;
}

TEST(Launcher, PassesTheLetterAndMarkerAndForwardsTheExitStatus) {
  const std::string game = std::string(VORN2_BIN_DIR) + "/../games/demo";
  test::TempFolder saves;
  const auto script = saves / "empty.script";
  std::ofstream(script) << "# nothing\n";
  const auto run = run_program("vorn2-play", {"--display", "E", "--data", game, "--saves", saves.path().string(),
                                              "--headless", script.string()});
  const auto direct = run_program(
      "vorn2", {"E", LAUNCHER_MARKER, "--data", game, "--saves", saves.path().string(), "--headless", script.string()});
  // Both runs get the same options, so a difference points to the launcher.
  EXPECT_EQ(run.status, direct.status);
  EXPECT_EQ(run.out, direct.out);
  const auto refused = run_program("vorn2-play", {"--display", "Q"});
  EXPECT_NE(refused.status, 0);
}

}  // namespace
}  // namespace vorn2
