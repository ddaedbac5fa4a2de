#include <gtest/gtest.h>

#include "e2e/e2e_support.h"

namespace vorn2 {
namespace {

// The game of tests/games/zones: Anna, met at row 3, column 5 and talked to
// at row 5, opens picture zones 8 and 9. Zone 3 (rows 7-8) and zone 8 (rows
// 8-9) overlap in the cell at row 8, column 5; zone 9 is at row 11. Zone 4
// is the single point (11, 149).
TEST(Zones, LivenessOverlapsAndTheFlagsTheTestSets) {
  test::TestGame game("zones");
  game.build();
  test::Script s;
  s.start()
      .choose(11, 5)
      .state("dead_9.json")
      .choose(3, 5)
      .state("met.json")
      .choose(3, 5)
      .state("met_again.json")
      .choose(5, 5)
      .state("opened.json")
      .choose(8, 5)
      .state("overlap.json")
      .choose(9, 5)
      .state("zone_8.json")
      .choose(11, 5)
      .state("zone_9.json")
      .vram("zone_9.vram")
      .choose(18, 1)
      .state("point.json");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);

  // Zone 9 is dead while flag 11 is clear: nothing is hit and its pair is taken back.
  const auto dead = run.state("dead_9.json");
  EXPECT_EQ(dead["story_flags"][16], 0);
  EXPECT_EQ(dead["record_count"], 0);
  EXPECT_EQ(dead["shown_picture"], 255);

  // Zone 7 sets flag 0 inside the test; a second press finds it dead.
  const auto met = run.state("met.json");
  EXPECT_EQ(met["story_flags"][0], 1);
  EXPECT_EQ(met["persons_met"], 1);
  EXPECT_EQ(met["current_person"], 1);
  EXPECT_EQ(met["record_count"], 2);
  const auto again = run.state("met_again.json");
  EXPECT_EQ(again["story_flags"], met["story_flags"]);
  EXPECT_EQ(again["persons"], met["persons"]);
  EXPECT_EQ(again["current_step"], met["current_step"]);
  EXPECT_EQ(again["record_count"], 2);

  const auto opened = run.state("opened.json");
  EXPECT_EQ(opened["story_flags"][10], 1);
  EXPECT_EQ(opened["story_flags"][11], 1);
  EXPECT_EQ(opened["record_count"], 4);

  // The cell in zones 3 and 8 is zone 3's: flag 15 stays clear and the pair stays.
  const auto overlap = run.state("overlap.json");
  EXPECT_EQ(overlap["story_flags"][15], 0);
  EXPECT_EQ(overlap["record_count"], 6);
  EXPECT_EQ(overlap["current_person"], 1);
  EXPECT_EQ(overlap["shown_picture"], 1);

  // Zone 8 alone: flag 15, its picture on the panel, and no new last_picture.
  const auto zone_8 = run.state("zone_8.json");
  EXPECT_EQ(zone_8["story_flags"][15], 1);
  EXPECT_EQ(zone_8["shown_picture"], 2);
  EXPECT_EQ(zone_8["last_picture"], 1);  // the portrait drawn when anna was met
  EXPECT_EQ(zone_8["remember_picture"], 1);
  EXPECT_EQ(zone_8["zone_picture_active"], 0);
  EXPECT_EQ(zone_8["record_count"], 8);

  // Zone 9, live through flag 11, sets flag 16.
  const auto zone_9 = run.state("zone_9.json");
  EXPECT_EQ(zone_9["story_flags"][16], 1);
  EXPECT_EQ(zone_9["shown_picture"], 3);
  EXPECT_EQ(zone_9["last_picture"], 1);
  const test::EgaScreen screen(run.file("zone_9.vram"));
  EXPECT_TRUE(screen.filled(8, 144, 32, 40, 10));  // map_b at x 6 rounded to 8, y 144

  // Row 18, column 1 points at (11, 149): inside a zone of that one point, so
  // the choice of zone 4 stays recorded.
  EXPECT_EQ(run.state("point.json")["record_count"], zone_9["record_count"].get<int>() + 2);
}

}  // namespace
}  // namespace vorn2
