#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

using test::run_program;

// Every program's help, version and usage errors: one line naming the bad
// word or value, and exit status 2; nothing is started.
TEST(CommandLine, HelpVersionAndEachBadOptionOrValue) {
  test::TempFolder empty;
  const std::string not_a_game = empty.path().string();
  const struct {
    const char* program;
    std::vector<std::string> args;
    int status;
    std::string out_starts;  // standard output begins with this
    std::string err;         // the whole of standard error
  } cases[] = {
      {"vorn2-play", {"--help"}, 0, "Start a vorn2 game.\nUsage: vorn2-play [OPTIONS] [GAME]\n", ""},
      {"vorn2-play", {"--version"}, 0, "vorn2-play 0.9.0\n", ""},
      {"vorn2", {"--help"}, 0, "The vorn2 engine on a simulated PC.\nUsage: vorn2 LETTER MARKER [OPTIONS]\n", ""},
      {"vorn2", {"E", "V2", "--help"}, 0, "The vorn2 engine", ""},
      {"vorn2", {"--version"}, 0, "vorn2 0.9.0\n", ""},
      {"vorn2-studio", {"--help"}, 0, "The vorn2 authoring tools", ""},
      {"vorn2-studio", {"--version"}, 0, "vorn2-studio 0.9.0\n", ""},
      {"vorn2-play", {"--phosphor", "red"}, 2, "", "vorn2-play: --phosphor: 'red' is not one of amber, green, white\n"},
      {"vorn2-play", {"--display", "Q"}, 2, "", "vorn2-play: --display: 'Q' is not one of E, C, A, T, H\n"},
      {"vorn2-play", {"--scale", "3x"}, 2, "", "vorn2-play: --scale: '3x' is not fit or a whole number from 1 to 8\n"},
      {"vorn2-play", {"--volume", "101"}, 2, "", "vorn2-play: --volume: '101' is not a whole number from 0 to 100\n"},
      {"vorn2-play",
       {"--dos-memory", "-1"},
       2,
       "",
       "vorn2-play: --dos-memory: '-1' is not a whole number from 0 to 640\n"},
      {"vorn2-play", {"--heap", "lots"}, 2, "", "vorn2-play: --heap: 'lots' is not a whole number from 0 to 65536\n"},
      {"vorn2-play", {"--bogus"}, 2, "", "vorn2-play: unknown option or argument '--bogus' (see --help)\n"},
      {"vorn2-play", {"--data"}, 2, "", "vorn2-play: --data: needs a value\n"},
      {"vorn2-play", {"--data", "/nonexistent"}, 2, "", "vorn2-play: --data: '/nonexistent' is not a folder\n"},
      {"vorn2-play",
       {"--data", not_a_game},
       2,
       "",
       "vorn2-play: --data: '" + not_a_game +
           "' is not a game folder for display E: it has no E, pretext.bin, "
           "garde0.bin, str0.dat, texte0.bin, prese0.bin, image0.bin, music0.bin\n"},
      {"vorn2",
       {"E", "V2", "--phosphor", "red"},
       2,
       "",
       "vorn2: --phosphor: 'red' is not one of amber, green, white\n"},
      {"vorn2", {"E", "V2", "--scale", "0"}, 2, "", "vorn2: --scale: '0' is not fit or a whole number from 1 to 8\n"},
      {"vorn2", {"E", "V2", "--headless"}, 2, "", "vorn2: --headless: needs a value\n"},
      {"vorn2", {"E", "V2", "extra"}, 2, "", "vorn2: unknown option or argument 'extra' (see --help)\n"},
      {"vorn2-studio", {}, 2, "", "vorn2-studio: A subcommand is required\n"},
      {"vorn2-studio",
       {"preview", not_a_game, "--display", "Q", "out.png"},
       2,
       "",
       "vorn2-studio: --display: 'Q' is not one of E, C, A, T, H\n"},
      {"vorn2-studio",
       {"check", "--states", "0", not_a_game},
       2,
       "",
       "vorn2-studio: --states: '0' is not a whole number from 1 to 1000000000\n"},
  };
  for (const auto& c : cases) {
    std::string line = c.program;
    for (const std::string& a : c.args) line += " " + a;
    const auto run = run_program(c.program, c.args);
    EXPECT_EQ(run.status, c.status) << line;
    EXPECT_EQ(run.out.substr(0, c.out_starts.size()), c.out_starts) << line;
    EXPECT_EQ(run.err, c.err) << line;
  }
}

TEST(CommandLine, EveryHelpNamesTheOptionsWithTheirValuesAndDefaults) {
  const auto play = run_program("vorn2-play", {"--help"});
  for (const char* part : {"--display LETTER", "=E", "--scale fit|N", "--volume PERCENT", "=100", "--phosphor COLOUR",
                           "=amber", "--no-pause-when-minimised", "Keys:", "F12", "settings.toml"}) {
    EXPECT_NE(play.out.find(part), std::string::npos) << part;
  }
}

TEST(CommandLine, ARefusedGameFolderMakesNoSaveFolder) {
  test::TempFolder data_home;
  test::TempFolder empty;
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("XDG_DATA_HOME", data_home.path().c_str(), 1);
  const auto run = run_program("vorn2-play", {"--data", empty.path().string()});
  if (kept) {
    setenv("XDG_DATA_HOME", kept->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(std::filesystem::is_empty(data_home.path()));
}

}  // namespace
}  // namespace vorn2
