#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "authoring/flag_names.h"
#include "authoring/game_builder.h"
#include "support/headless_run.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

namespace fs = std::filesystem;

const fs::path DEMO = fs::path(VORN2_SOURCE_DIR) / "games" / "demo";

std::string walkthrough() {
  std::ifstream in(DEMO / "walkthrough.script");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The walkthrough plays the demo game from its title page through the seven
// chapters to the last picture and the Esc that ends the game. A dump asked
// for after that Esc must never be written: the game is over by then.
TEST(DemoGame, WalkthroughPlaysFromTheTitleToTheEnd) {
  test::TempFolder data;
  test::TempFolder saves;
  authoring::write_game(authoring::build_game(DEMO, {}), data.path());
  const auto run = test::run_headless(data.path(), saves.path(), walkthrough() + "state after_the_end.json\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(fs::exists(run.file("after_the_end.json")));

  EXPECT_EQ(run.state("title.json")["title_phase"], 1);
  for (int n = 0; n <= 6; ++n) {
    const auto chapter = run.state("chapter" + std::to_string(n) + ".json");
    EXPECT_EQ(chapter["chapter"], n);
    EXPECT_EQ(chapter["persons"][0]["met"], 0) << "chapter " << n << " starts with nobody met";
  }

  // What the postman carries from one chapter to the next.
  const std::map<std::string, int> flags = authoring::game_flag_names(DEMO / "game.toml");
  const auto flag = [&](const nlohmann::json& state, const std::string& name) {
    return state["story_flags"][static_cast<std::size_t>(flags.at(name))].get<int>();
  };
  const auto ridge = run.state("chapter1.json");
  EXPECT_EQ(flag(ridge, "has_letter"), 1);
  EXPECT_EQ(flag(ridge, "has_brioche"), 1);
  EXPECT_EQ(flag(ridge, "has_flute"), 0);
  const auto cave = run.state("chapter5.json");
  for (const char* name : {"has_flute", "has_lantern", "has_feather", "knows_secret", "knows_name", "letter_nibbled"}) {
    EXPECT_EQ(flag(cave, name), 1) << name;
  }
  EXPECT_EQ(flag(cave, "wind_awake"), 0);

  // The last picture, frame 13 at (0, 0) of the last chapter, is on the
  // screen while the game waits for Esc.
  const auto end = run.state("end.json");
  EXPECT_EQ(end["chapter"], 6);
  EXPECT_EQ(end["shown_picture"], 13);
  EXPECT_EQ(end["pointer_shown"], 0);
  EXPECT_EQ(flag(end, "knows_author"), 1);
}

// The build puts the demo game beside the programs, and the launcher plays it
// when it is given no game folder.
TEST(DemoGame, LauncherPlaysTheBundledGame) {
  test::TempFolder folder;
  test::TempFolder saves;
  const fs::path script = folder / "walkthrough.script";
  std::ofstream(script) << walkthrough();
  const auto run = test::run_program("vorn2-play", {"--headless", script.string(), "--saves", saves.path().string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("script ended"), std::string::npos) << run.err;
  std::ifstream end(folder / "end.json");
  ASSERT_TRUE(end);
  EXPECT_EQ(nlohmann::json::parse(end)["shown_picture"], 13);
}

}  // namespace
}  // namespace vorn2
