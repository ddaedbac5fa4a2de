/*
 * Plays a short script on the built example game and checks the state dumps it leaves at the
 * title, on entering the chapter and after the first meeting.
 */
#include <gtest/gtest.h>

#include "support/headless_run.h"
#include "support/test_game.h"

namespace vorn2 {
namespace {

// The example game starts, shows its title, and meets its first person.
TEST(ExampleGame, StartsAndMeetsTheCaptain) {
  test::TestGame game;
  game.build();
  // The pieces join into one script, so each command needs its own line break. Each "state" line
  // dumps the game at that point, and the file names must match those read back below.
  const auto run = test::run_headless(game.data(), game.saves(),
                                      "state title.json\n"
                                      "key Enter\nkey Space\n"
                                      "state chapter.json\n"
                                      "key Down 7\nkey Right 19\nkey Enter\n"
                                      "state met.json\n");
  EXPECT_EQ(run.status, 0);
  const auto title = run.state("title.json");
  EXPECT_EQ(title["title_phase"], 1);
  const auto chapter = run.state("chapter.json");
  EXPECT_EQ(chapter["chapter"], 0);
  EXPECT_EQ(chapter["pointer_row"], 1);
  EXPECT_EQ(chapter["pointer_column"], 1);
  EXPECT_EQ(chapter["music_playing"], 1);
  const auto met = run.state("met.json");
  EXPECT_EQ(met["persons_met"], 1);
  EXPECT_EQ(met["current_person"], 1);
  EXPECT_EQ(met["story_flags"][0], 1);
}

}  // namespace
}  // namespace vorn2
