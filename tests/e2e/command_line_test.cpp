/*
 * Runs the launcher, the engine and the studio with chosen arguments and compares exit status,
 * standard output and standard error with the expected ones. The first test walks a table of
 * command lines, the second searches the help texts for wanted and unwanted wording, and the last
 * looks for a side effect of a refused game folder. All runs go through run_program. The tests
 * share nothing but the process environment, which the last one changes and puts back before its
 * checks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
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
  // Serves two kinds of row: as a game folder that must be refused for its missing files, and as a
  // saves folder that holds no saves. Both need it to stay empty for the whole loop.
  test::TempFolder empty;
  const std::string not_a_game = empty.path().string();
  // Looked up from the folder of the programs, so these rows need the demo game already built
  // beside them.
  const std::string demo = std::string(VORN2_BIN_DIR) + "/../games/demo";
  test::TempFolder pictures;
  const std::string picture = (pictures / "title.png").string();
  // Values in a row follow the order of the fields. Status 2 marks a refused word or value, and 65
  // a script that cannot be read. Some rows also fix how words are matched: display letters may be
  // lower case, and 'c' comes back as C in the hint, while the marker is a case-sensitive prefix,
  // so 'V2-launcher' passes and 'v2' does not. '-1' after --dos-memory must be taken as its value
  // and fail on the range, not as an unknown option.
  const struct {
    const char* program;
    std::vector<std::string> args;
    int status;
    std::string out_starts;  // standard output begins with this
    std::string err;         // the whole of standard error
  } cases[] = {
      {"vorn2-play", {"--help"}, 0, "Usage: vorn2-play [OPTION]... [GAME]...\nStart a vorn2 game: ", ""},
      {"vorn2-play", {"--version"}, 0, "vorn2-play 0.9.0\n", ""},
      {"vorn2", {"--help"}, 0, "Usage: vorn2 LETTER MARKER [OPTION]...\nRun the vorn2 engine", ""},
      {"vorn2", {"E", "V2", "--help"}, 0, "Usage: vorn2 LETTER", ""},
      {"vorn2", {"--version"}, 0, "vorn2 0.9.0\n", ""},
      {"vorn2-studio", {"--help"}, 0, "Usage: vorn2-studio COMMAND [OPTION]... ARGUMENT...\nMake game folders", ""},
      {"vorn2-studio", {"check", "--help"}, 0, "Usage: vorn2-studio check [OPTION]... SRC|GAME\n", ""},
      {"vorn2-studio", {"--version"}, 0, "vorn2-studio 0.9.0\n", ""},
      {"vorn2-play", {"--phosphor", "red"}, 2, "", "vorn2-play: --phosphor: 'red' is not one of amber, green, white\n"},
      {"vorn2-play",
       {"--display", "Q"},
       2,
       "",
       "vorn2-play: --display: 'Q' is not a display letter: E, C, A, T or H\n"},
      {"vorn2-play",
       {"--display", "EGA"},
       2,
       "",
       "vorn2-play: --display: 'EGA' is not a display letter: E, C, A, T or H\n"},
      {"vorn2-play", {"--display", "h", "--list-saves", "--saves", not_a_game}, 0, "no saved games", ""},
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
      {"vorn2-play", {"--data", "/nonexistent"}, 2, "", "vorn2-play: --data: /nonexistent: no such file or folder\n"},
      {"vorn2-play",
       {"--data", not_a_game},
       2,
       "",
       "vorn2-play: --data: '" + not_a_game +
           "' is not a game for display E: it has no E, pretext.bin, "
           "garde0.bin, str0.dat, texte0.bin, prese0.bin, image0.bin, music0.bin\n"},
      {"vorn2",
       {"E", "V2", "--phosphor", "red"},
       2,
       "",
       "vorn2: --phosphor: 'red' is not one of amber, green, white\n"},
      {"vorn2", {"E", "V2", "--scale", "0"}, 2, "", "vorn2: --scale: '0' is not fit or a whole number from 1 to 8\n"},
      {"vorn2", {"E", "V2", "--headless"}, 2, "", "vorn2: --headless: needs a value\n"},
      {"vorn2", {"E", "V2", "extra"}, 2, "", "vorn2: unknown option or argument 'extra' (see --help)\n"},
      // The program's own arguments are checked before it starts: it would end at once, with no word.
      {"vorn2", {}, 2, "", "vorn2: give the display letter and the launcher's marker: vorn2 LETTER V2\n"},
      {"vorn2", {"--mute"}, 2, "", "vorn2: give the display letter and the launcher's marker: vorn2 LETTER V2\n"},
      {"vorn2", {"E"}, 2, "", "vorn2: give the launcher's marker after the display letter: vorn2 E V2\n"},
      {"vorn2", {"c", "--mute"}, 2, "", "vorn2: give the launcher's marker after the display letter: vorn2 C V2\n"},
      {"vorn2", {"X", "V2"}, 2, "", "vorn2: 'X' is not a display letter: E, C, A, T or H\n"},
      {"vorn2", {"", "V2"}, 2, "", "vorn2: '' is not a display letter: E, C, A, T or H\n"},
      {"vorn2", {"E", "XX"}, 2, "", "vorn2: 'XX' does not begin with the launcher's marker V2\n"},
      {"vorn2", {"E", "v2"}, 2, "", "vorn2: 'v2' does not begin with the launcher's marker V2\n"},
      {"vorn2", {"E", "V2", "--headless", "/nonexistent"}, 65, "", "vorn2: /nonexistent: cannot read the script\n"},
      {"vorn2", {"t", "V2-launcher", "--data", demo, "--headless", "/dev/null"}, 0, "", "headless: script ended\n"},
      {"vorn2-studio",
       {},
       2,
       "",
       "vorn2-studio: give a command: new, build, extract, preview, check or watch (see --help)\n"},
      {"vorn2-studio",
       {"bogus", "x"},
       2,
       "",
       "vorn2-studio: 'bogus' is not a command; the commands are new, build, extract, preview, check or watch\n"},
      {"vorn2-studio",
       {"preview", not_a_game, "--display", "Q", "out.png"},
       2,
       "",
       "vorn2-studio: --display: 'Q' is not a display letter: E, C, A, T or H\n"},
      {"vorn2-studio", {"--bogus"}, 2, "", "vorn2-studio: unknown option or argument '--bogus' (see --help)\n"},
      {"vorn2-studio", {"preview", demo, "--display", "h", "--title", picture}, 0, "", ""},
      {"vorn2-studio",
       {"check", "--states", "0", not_a_game},
       2,
       "",
       "vorn2-studio: --states: '0' is not a whole number from 1 to 1000000000\n"},
  };
  for (const auto& c : cases) {
    // Only a label for failure messages; the program gets its arguments as separate strings. The
    // checks are EXPECT, so one failing row does not hide the rows after it.
    std::string line = c.program;
    for (const std::string& a : c.args) line += " " + a;
    const auto run = run_program(c.program, c.args);
    EXPECT_EQ(run.status, c.status) << line;
    // Compares as many characters as the row gives: for "vorn2 0.9.0\n" the first 12. Output
    // shorter than that is taken whole and fails the comparison, as substr from position 0 cannot
    // throw.
    EXPECT_EQ(run.out.substr(0, c.out_starts.size()), c.out_starts) << line;
    EXPECT_EQ(run.err, c.err) << line;
  }
}

// The help as Debian's programs lay it out: the options in groups, each with
// the name of its value and its default in words, none of CLI11's own notes.
TEST(CommandLine, EveryHelpNamesTheOptionsInGroupsWithTheirValuesAndDefaults) {
  const auto play = run_program("vorn2-play", {"--help"});
  // Each search starts again at the top, so the order of the fragments is not checked. Those that
  // hold line breaks fix the layout: "\nPlaying:\n  --display LETTER " passes only if --display is
  // the first line under its heading, indented by two spaces.
  for (const char* part :
       {"\nPlaying:\n  --display LETTER ", "(default: E)", "\nThe window:\n", "  --scale fit|N ", "  --volume PERCENT ",
        "(default: 100)", "  --phosphor COLOUR ", "(default: amber)", "\nSaved games:\n", "  --export-save N FILE ",
        "\nFor authors:\n", "  --record FILE ", "--no-pause-when-minimised\n", "\n  -h, --help ", "\n  --version ",
        "\nKeys:", "F12", "settings.toml"}) {
    EXPECT_NE(play.out.find(part), std::string::npos) << part;
  }
  for (const auto& program : {"vorn2-play", "vorn2", "vorn2-studio"}) {
    const std::string help = run_program(program, {"--help"}).out;
    // Plain, case-sensitive substrings, sought in the whole help of all three programs. A capital
    // word in the prose would fail too if it contained one, as PRINT contains INT.
    for (const char* raw : {":E, C", "=E", "{false}", "Excludes", "Needs:", " x 2", ":0-", "TEXT", "INT"}) {
      EXPECT_EQ(help.find(raw), std::string::npos) << program << ": " << raw;
    }
    std::istringstream lines(help);
    // getline drops the line break, so 80 counts the text alone. It counts bytes: a character of
    // two bytes in UTF-8 uses up two of the 80.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << program << ": " << line;
  }
}

// Points XDG_DATA_HOME at a fresh folder, so that whatever the launcher made there would be seen.
// No --saves is passed, since that would name a saves folder outright.
TEST(CommandLine, ARefusedGameFolderMakesNoSaveFolder) {
  test::TempFolder data_home;
  test::TempFolder empty;
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer from getenv. The optional keeps a
  // variable that was not set apart from one set to an empty value.
  const std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("XDG_DATA_HOME", data_home.path().c_str(), 1);
  const auto run = run_program("vorn2-play", {"--data", empty.path().string()});
  // Put back before the checks, so that later tests in this process see the old environment
  // whether or not these checks pass.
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
