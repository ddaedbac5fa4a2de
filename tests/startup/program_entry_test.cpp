/*
 * Checks how a start of the program is accepted or refused, judged by exit status and by what is
 * printed. Wrong arguments are tried twice: on an engine inside the test process, which must end
 * silently, and through run_program on vorn2, which must explain itself on the error stream. The
 * other tests go through run_program alone, with headless scripts written to temporary folders so
 * that no run waits for a person.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/engine.h"
#include "platform/machine.h"
#include "startup/program.h"
#include "support/program_status.h"
#include "support/run_program.h"

namespace vorn2 {
namespace {

using test::run_program;

// The program ends at once, printing nothing, on a wrong letter or marker
// (a lower-case letter among them, compared by code); vorn2 says what is
// wrong in one line before it starts it, with the usage status.
TEST(ProgramEntry, AWrongLetterOrMarkerEndsAtOnceWithNothingPrintedAndTheHostSaysWhy) {
  // Each case breaks one rule: {"E"} lacks the marker, {"C", "V"} cuts it short, and {"EGA", "v2"}
  // has a good first letter but a marker in the wrong case.
  const std::vector<std::vector<std::string>> cases = {{},          {"e", "V2"}, {"E"},      {"E", "XX"},
                                                       {"X", "V2"}, {"", "V2"},  {"C", "V"}, {"EGA", "v2"}};
  for (const auto& args : cases) {
    const std::string shown = args.empty() ? "(none)" : args[0] + " " + (args.size() > 1 ? args[1] : "");
    Machine machine{MachineConfig{}};
    std::string out;
    machine.standard_output = [&out](std::span<const std::uint8_t> bytes) { out.append(bytes.begin(), bytes.end()); };
    Engine engine(machine);
    EXPECT_EQ(test::program_status(engine, args), EARLY_END_STATUS) << shown;
    EXPECT_EQ(out, "") << shown;
    if (args.size() == 2 && args[0] == "e") continue;  // vorn2 takes the letter in either case
    const auto run = run_program("vorn2", args);
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << ": " << run.err;
  }
}

// The marker may also run on: "V2anything" passes here, though "V" alone is refused above.
TEST(ProgramEntry, OnlyTheFirstCharacterOfTheLetterCounts) {
  test::TempFolder folder;
  const auto script = folder / "empty.script";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // run reads it.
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
    // The inner block closes the stream, which flushes the script before vorn2 opens it.
    std::ofstream s(script);
    s << "key Enter\nwait 1\nfly away\n";
  }
  const auto run = run_program("vorn2", {"E", "V2", "--headless", script.string()});
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("bad.script:3: unknown command \"fly\""), std::string::npos) << run.err;
}

TEST(Launcher, PassesTheLetterAndMarkerAndForwardsTheExitStatus) {
  const std::string game = std::string(VORN2_BIN_DIR) + "/../games/demo";
  test::TempFolder saves;
  const auto script = saves / "empty.script";
  std::ofstream(script) << "# nothing\n";
  const auto run = run_program("vorn2-play", {"--display", "E", "--data", game, "--saves", saves.path().string(),
                                              "--headless", script.string()});
  // The same game, saves and script run without the launcher give the expected status and output,
  // so no fixed values are needed here.
  const auto direct = run_program(
      "vorn2", {"E", LAUNCHER_MARKER, "--data", game, "--saves", saves.path().string(), "--headless", script.string()});
  EXPECT_EQ(run.status, direct.status);
  EXPECT_EQ(run.out, direct.out);
  const auto refused = run_program("vorn2-play", {"--display", "Q"});
  EXPECT_NE(refused.status, 0);
}

}  // namespace
}  // namespace vorn2
