/*
 * Runs the launcher as a separate program and checks the list of games it remembers: what
 * --list-games prints, what --forget-game removes and what state.toml holds. The fixture points
 * the user folders into a temporary home, so entries made by one run are seen by the next within a
 * test. Copies of the demo game stand for the player's own games, and a game enters the list by
 * being played with a short script that quits at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

namespace fs = std::filesystem;
using namespace test;

// Exit status of a game whose quit was confirmed, as quit.script does with Esc and then O.
constexpr int QUIT_STATUS = 27;
constexpr const char* DEMO_TITLE = "La Lettre au Vent";

// Needs VORN2_BIN_DIR without a trailing slash: "/b/bin" gives "/b/games/demo", but "/b/bin/"
// would give "/b/bin/games/demo".
fs::path demo_game() { return fs::path(VORN2_BIN_DIR).parent_path() / "games/demo"; }

// A file that cannot be opened gives an empty string, so its absence shows up in the caller's
// expectation.
std::string text_of(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The launcher with its own state, data and settings folders, playing in a
// window of SDL's dummy drivers: each game played quits at its first choice.
class GameLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the first element names the pair type; the braced ones after it cannot be deduced and
    // take theirs from it.
    for (const auto& [name, value] : {std::pair<const char*, std::string>{"XDG_STATE_HOME", (home_ / "state").string()},
                                      {"XDG_DATA_HOME", (home_ / "data").string()},
                                      {"XDG_CONFIG_HOME", (home_ / "config").string()},
                                      {"SDL_VIDEODRIVER", "dummy"},
                                      {"SDL_AUDIODRIVER", "dummy"}}) {
      setenv(name, value.c_str(), 1);
    }
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before a run reads it.
    std::ofstream(home_ / "quit.script") << "key Enter\nkey Space\nkey Esc\nkey O\n";
  }
  // Keeps the next test in this process from starting with this test's folders and drivers.
  void TearDown() override {
    for (const char* name :
         {"XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
      unsetenv(name);
    }
  }

  // The folders come first and in the caller's order, which is the order of the disks; the list is
  // taken by value because the options are appended to it.
  ProgramRun play(std::vector<std::string> games) {
    games.insert(games.end(), {"--replay", (home_ / "quit.script").string()});
    return run_program("vorn2-play", games);
  }
  // Gives one string per printed line, a title, a tab and a path. A failed run is reported here
  // but does not stop the test, so callers assert the size before indexing.
  std::vector<std::string> listed() {
    const ProgramRun run = run_program("vorn2-play", {"--list-games"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines;
    std::istringstream split(run.out);
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    return lines;
  }
  // A copy of the demo game's files at `folder`, or those of them whose
  // names `keep` takes.
  fs::path copy_of_demo(const std::string& folder, bool (*keep)(const std::string&) = nullptr) {
    const fs::path to = home_ / folder;
    fs::create_directories(to);
    for (const fs::directory_entry& file : fs::directory_iterator(demo_game())) {
      if (!keep || keep(file.path().filename().string())) fs::copy_file(file.path(), to / file.path().filename());
    }
    return to;
  }

  TempFolder home_;
};

TEST_F(GameLibrary, AGamePlayedByItsPathIsListedAfterTheDemoUntilItIsForgotten) {
  // The demo's line is kept whole so that the later lists can be compared exactly, path included.
  const std::vector<std::string> demo_only = listed();
  ASSERT_EQ(demo_only.size(), 1u);
  EXPECT_TRUE(demo_only[0].starts_with(std::string(DEMO_TITLE) + "\t")) << demo_only[0];

  const fs::path game = copy_of_demo("copie");
  // A title of its own tells the copy's line from the demo's.
  std::ofstream(game / "title.txt") << "Une copie\n";
  const ProgramRun first = play({game.string()});
  EXPECT_EQ(first.status, QUIT_STATUS) << first.err;
  EXPECT_NE(first.err.find("Ctrl+H"), std::string::npos) << "the first start says which key opens help";
  const ProgramRun again = play({game.string()});
  EXPECT_EQ(again.err.find("Ctrl+H"), std::string::npos) << again.err;
  EXPECT_EQ(listed(), (std::vector<std::string>{demo_only[0], "Une copie\t" + game.string()}));

  EXPECT_EQ(run_program("vorn2-play", {"--forget-game", game.string()}).status, 0);
  EXPECT_EQ(listed(), demo_only);
  // Forgetting the same folder twice is an error that names the folder, so the first call must
  // really have removed the entry.
  const ProgramRun unknown = run_program("vorn2-play", {"--forget-game", game.string()});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find(game.string()), std::string::npos) << unknown.err;
}

// A game of two disks is one game of the library, which keeps both disks in
// their order, and the save folder of its first.
TEST_F(GameLibrary, AGameOfTwoDisksIsRememberedWithBothInTheirOrder) {
  // The two tests are complementary, so each file lands on exactly one disk: a name starting with
  // "a" on the first, one starting with "t" on the second.
  const auto first_half = [](const std::string& name) { return name < "m"; };
  const fs::path one = copy_of_demo("disque1", first_half);
  const fs::path two = copy_of_demo("disque2", [](const std::string& name) { return name >= "m"; });
  // If the demo's names all fell on one side of "m", a disk would be empty and the test would show
  // nothing about two disks.
  ASSERT_FALSE(fs::is_empty(one));
  ASSERT_FALSE(fs::is_empty(two));
  const ProgramRun run = play({one.string(), two.string()});
  EXPECT_EQ(run.status, QUIT_STATUS) << run.err;
  const std::vector<std::string> games = listed();
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[1], std::string(DEMO_TITLE) + "\t" + one.string());
  const std::string state = text_of(home_ / "state/vorn2/state.toml");
  // The list shows just the first folder, so the second disk and the order can only be checked in
  // the state file.
  EXPECT_NE(state.find("paths = [ '" + one.string() + "', '" + two.string() + "' ]"), std::string::npos) << state;
}

}  // namespace
}  // namespace vorn2
