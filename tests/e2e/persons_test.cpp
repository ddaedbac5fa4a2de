#include <gtest/gtest.h>

#include <algorithm>

#include "authoring/authoring_fixture.h"
#include "e2e/e2e_support.h"

namespace vorn2 {
namespace {

// The game of tests/games/persons: six persons, person n's portrait in
// colour 8 + n. Anna's first choice moves her to step 2, whose etat covers
// her portrait; Carl's moves him to step 5. In column 5: zone 7 at row 3
// (introducing Anna), talk at row 5, previous and next person at rows 7 and
// 9, confirm at row 11.
constexpr const char* PERSON_GAME = "persons";

// The portrait place: x 6 rounded to 8, y 144, 32 x 40.
bool portrait_in(const test::EgaScreen& screen, int colour) { return screen.filled(8, 144, 32, 40, colour); }

TEST(Persons, PreviousPersonOfPersonOneSelectsHerAgain) {
  test::TestGame game(PERSON_GAME);
  game.build();
  test::Script s;
  s.start().choose(3, 5).choose(5, 5).choose(11, 5).to(7, 5).vram("covered.vram").state("covered.json");
  s.key("Enter").vram("again.vram").state("again.json");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);

  const auto covered = run.state("covered.json");
  EXPECT_EQ(covered["persons"][0]["step"], 2);
  EXPECT_EQ(covered["shown_picture"], 7);  // the cover, frame 7 after six portraits
  EXPECT_TRUE(portrait_in(test::EgaScreen(run.file("covered.vram")), 4));

  // Nobody before person 1: she is selected again, her portrait redrawn
  // without the picture memory, and her talk position refreshed.
  const auto again = run.state("again.json");
  EXPECT_TRUE(portrait_in(test::EgaScreen(run.file("again.vram")), 9));
  EXPECT_EQ(again["current_person"], 1);
  EXPECT_EQ(again["current_step"], 2);
  EXPECT_EQ(again["current_etat"], 1);
  EXPECT_EQ(again["shown_picture"], 7);
  EXPECT_EQ(again["record_count"], covered["record_count"].get<int>() + 2);
}

TEST(Persons, NobodyElseWithSomethingToSayKeepsTheCurrentPerson) {
  test::TestGame game(PERSON_GAME);
  test::replace_in_file(game.sources() / "chapter0/story.toml", "persons = [\"anna\"]", "persons = [\"carl\"]");
  game.build();
  test::Script s;
  s.start().choose(3, 5).choose(5, 5).choose(11, 5).to(9, 5).vram("before.vram").state("before.json");
  s.key("Enter").vram("next.vram").state("next.json");
  s.to(7, 5).vram("before_previous.vram").key("Enter").vram("previous.vram").state("previous.json");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);

  const auto before = run.state("before.json");
  EXPECT_EQ(before["current_person"], 3);
  EXPECT_EQ(before["current_step"], 5);
  EXPECT_EQ(before["current_etat"], 7);  // carl's first etat 3, step 5
  for (int n = 0; n < 20; ++n) EXPECT_EQ(before["persons"][n]["step"], n == 2 ? 5 : 0) << "person " << n + 1;

  // next_person(3) with persons 4-20 silent, previous_person(3) with 1-2 silent:
  // person 3 stays, nothing is drawn, and both pairs stay in the record.
  for (const char* name : {"next.json", "previous.json"}) {
    const auto after = run.state(name);
    EXPECT_EQ(after["current_person"], 3) << name;
    EXPECT_EQ(after["current_step"], 5) << name;
    EXPECT_EQ(after["current_etat"], 7) << name;
  }
  EXPECT_EQ(run.state("next.json")["record_count"], before["record_count"].get<int>() + 2);
  EXPECT_EQ(run.state("previous.json")["record_count"], before["record_count"].get<int>() + 4);
  EXPECT_TRUE(test::EgaScreen(run.file("before.vram")) == test::EgaScreen(run.file("next.vram")));
  EXPECT_TRUE(test::EgaScreen(run.file("before_previous.vram")) == test::EgaScreen(run.file("previous.vram")));
}

TEST(Persons, MeetingWithAnEmptyFirstSlotSelectsNobody) {
  test::TestGame game(PERSON_GAME);
  game.build();
  // The story source lists persons from the first slot on; an empty first
  // slot, (0, 4, 6), is written into the compiled Zone table.
  test::patch_story_tables(game, 0, [](std::vector<std::uint8_t>& tables) {
    const int meet_values = ZONE_TABLE_OFFSET + 6 * ZONE_SIZE + 8;
    tables[meet_values] = 0;
    tables[meet_values + 1] = 4;
    tables[meet_values + 2] = 6;
  });
  test::Script s;
  s.start().to(3, 5).vram("before.vram").key("Enter").vram("met.vram").state("met.json");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);

  const auto met = run.state("met.json");
  for (int n = 0; n < 20; ++n) {
    const bool listed = n == 3 || n == 5;
    EXPECT_EQ(met["persons"][n]["met"], listed ? 1 : 0) << "person " << n + 1;
    EXPECT_EQ(met["persons"][n]["step"], listed ? 1 : 0) << "person " << n + 1;
  }
  EXPECT_EQ(met["current_step"], 1);
  EXPECT_EQ(met["current_person"], 0);
  EXPECT_EQ(met["current_etat"], 0);
  EXPECT_EQ(met["persons_met"], 1);
  EXPECT_EQ(met["shown_picture"], 255);
  EXPECT_TRUE(test::EgaScreen(run.file("before.vram")) == test::EgaScreen(run.file("met.vram")));
}

TEST(Persons, APersonNumberOutsideTheTableIsPassedOver) {
  test::TestGame game(PERSON_GAME);
  game.build();
  std::vector<std::uint8_t> tables;
  test::patch_story_tables(game, 0, [&tables](std::vector<std::uint8_t>& t) {
    const int meet_values = ZONE_TABLE_OFFSET + 6 * ZONE_SIZE + 8;
    t[meet_values] = 21;
    t[meet_values + 1] = 2;
    tables = t;
  });
  test::Script s;
  s.start().choose(3, 5).state("met.json");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);
  const auto met = run.state("met.json");
  for (int n = 0; n < 20; ++n) EXPECT_EQ(met["persons"][n]["met"], n == 1 ? 1 : 0) << "person " << n + 1;
  EXPECT_EQ(met["current_person"], 0);
  EXPECT_EQ(met["current_step"], 1);
  // Person 21 would lie where the Animation table begins.
  const GameState& g = run.engine->game;
  EXPECT_TRUE(
      std::equal(g.animation_table, g.animation_table + ANIMATION_SIZE * 12, tables.begin() + ANIMATION_TABLE_OFFSET));
}

}  // namespace
}  // namespace vorn2
