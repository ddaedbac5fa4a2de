#include <gtest/gtest.h>

#include "authoring/authoring_fixture.h"
#include "e2e/e2e_support.h"

namespace vorn2 {
namespace {

bool mark_on(const test::EgaScreen& s) { return s.filled(200, 64, 16, 16, 15); }
bool five_at(const test::EgaScreen& s, int x) { return s.filled(x, 20, 16, 8, 14); }

// The game of tests/games/pictures: Anna's etats follow one another, each
// confirmed in a zone 6 that spans rows 10 to 20 of column 30, so that the
// test picks the pointer row at which the next etat's picture is asked for:
//   1. a mark (frame 2, white) at (200, 64);
//   2. frame "five" (3, yellow) at (40, 20);  3. "five" again at (80, 20);
//   4. animation 50: "five" at (five_x, 20), then "six" (4, green) at (120, 20);
//   5. animation 51: an 8 x 8 dot (5, light red) at x 3, 4, 11 and 12.
// The game has five_x 40; a test may write another in its place.
//
// The screen after each etat, confirming the one before at the given rows.
struct Steps {
  std::vector<test::EgaScreen> screens;
  std::vector<nlohmann::json> states;
};

Steps run_etats(int five_x, const std::vector<int>& confirm_rows,
                const std::function<void(test::TestGame&)>& patch = nullptr) {
  test::TestGame game("pictures");
  if (five_x != 40) {
    test::replace_in_file(game.sources() / "chapter0/story.toml", "{ picture = \"five\", at = [40, 20] }",
                          "{ picture = \"five\", at = [" + std::to_string(five_x) + ", 20] }");
  }
  game.build();
  if (patch) patch(game);
  test::Script s;
  s.start().choose(3, 5).choose(10, 5).vram("1.vram").state("1.json");
  for (std::size_t i = 0; i < confirm_rows.size(); ++i) {
    const std::string n = std::to_string(i + 2);
    s.choose(confirm_rows[i], 30).vram(n + ".vram").state(n + ".json");
  }
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  EXPECT_EQ(run.status, 0);
  Steps steps;
  for (std::size_t n = 1; n <= confirm_rows.size() + 1; ++n) {
    steps.screens.emplace_back(run.file(std::to_string(n) + ".vram"));
    steps.states.push_back(run.state(std::to_string(n) + ".json"));
  }
  return steps;
}

TEST(Pictures, MemoryOfTheShownPictureAndTheSceneRestoredOnlyWithThePointerInThePanel) {
  const Steps steps = run_etats(40, {10, 20, 20, 20});
  EXPECT_TRUE(mark_on(steps.screens[0]));

  // Pointer at row 10: frame 3 is drawn over the scene, the mark stays.
  EXPECT_TRUE(mark_on(steps.screens[1]));
  EXPECT_TRUE(five_at(steps.screens[1], 40));
  EXPECT_EQ(steps.states[1]["shown_picture"], 3);
  EXPECT_EQ(steps.states[1]["shown_x"], 40);

  // Frame 3 asked for again at x 80: not drawn, but remembered at 80.
  EXPECT_TRUE(five_at(steps.screens[2], 40));
  EXPECT_FALSE(steps.screens[2].filled(80, 20, 8, 8, 14));
  EXPECT_TRUE(mark_on(steps.screens[2]));
  EXPECT_EQ(steps.states[2]["last_picture"], 3);
  EXPECT_EQ(steps.states[2]["last_picture_x"], 80);
  EXPECT_EQ(steps.states[2]["shown_x"], 40);

  // An animation that begins with the frame on screen, at its place: drawn
  // without restoring the scene, though the pointer is in the panel.
  EXPECT_TRUE(mark_on(steps.screens[3]));
  EXPECT_TRUE(steps.screens[3].filled(120, 20, 16, 8, 10));
  EXPECT_EQ(steps.states[3]["shown_picture"], 50);
  EXPECT_EQ(steps.states[3]["shown_x"], 40);  // animations leave it
  EXPECT_EQ(steps.states[3]["last_picture"], 50);
  EXPECT_EQ(steps.states[3]["pointer_shown"], 1);

  // Another animation with the pointer in the panel: the scene comes back
  // first, then the dots at x 3, 4, 11 and 12 land on 0, 8, 8 and 16.
  const test::EgaScreen& dots = steps.screens[4];
  EXPECT_FALSE(mark_on(dots));
  EXPECT_FALSE(five_at(dots, 40));
  EXPECT_TRUE(dots.filled(0, 16, 8, 8, 12));
  EXPECT_TRUE(dots.filled(8, 16, 8, 8, 0));
  EXPECT_TRUE(dots.filled(0, 32, 8, 8, 0));
  EXPECT_TRUE(dots.filled(8, 32, 8, 8, 12));
  EXPECT_TRUE(dots.filled(16, 32, 8, 8, 0));
  EXPECT_TRUE(dots.filled(0, 48, 8, 8, 0));
  EXPECT_TRUE(dots.filled(8, 48, 8, 8, 12));
  EXPECT_TRUE(dots.filled(16, 48, 8, 8, 0));
  EXPECT_TRUE(dots.filled(8, 64, 8, 8, 0));
  EXPECT_TRUE(dots.filled(16, 64, 8, 8, 12));
  EXPECT_TRUE(dots.filled(24, 64, 8, 8, 0));
  EXPECT_EQ(steps.states[4]["shown_picture"], 51);
}

TEST(Pictures, ANewPictureWithThePointerInThePanelRestoresTheScene) {
  const Steps steps = run_etats(40, {20});
  EXPECT_FALSE(mark_on(steps.screens[1]));
  EXPECT_TRUE(five_at(steps.screens[1], 40));
}

TEST(Pictures, AnAnimationNotBeginningWithTheShownFrameRestoresTheScene) {
  const Steps steps = run_etats(48, {10, 20, 20});
  EXPECT_TRUE(mark_on(steps.screens[2]));
  EXPECT_FALSE(mark_on(steps.screens[3]));
  EXPECT_TRUE(five_at(steps.screens[3], 48));
  EXPECT_FALSE(five_at(steps.screens[3], 40));
}

TEST(Pictures, AnAnimationDrawsAtMostFiveFramesAndNoFrameBeyondTheIndex) {
  // Frame counts above 5 and frame numbers above 128 cannot be written in a
  // story source: the compiled Animation record of the dots is changed to
  // claim six frames, the second one numbered 200 and the sixth (the byte
  // after the five frame numbers) the white mark.
  const Steps steps = run_etats(40, {10, 20, 20, 20}, [](test::TestGame& game) {
    test::patch_story_tables(game, 0, [](std::vector<std::uint8_t>& tables) {
      const int dots = ANIMATION_TABLE_OFFSET + 1 * ANIMATION_SIZE;
      tables[dots] = 6;
      tables[dots + 2 + 1] = 200;
      tables[dots + 2 + 5] = 2;
    });
  });
  const test::EgaScreen& dots = steps.screens[4];
  EXPECT_TRUE(dots.filled(0, 16, 8, 8, 12));
  EXPECT_TRUE(dots.filled(8, 32, 8, 8, 0));
  EXPECT_TRUE(dots.filled(8, 48, 8, 8, 12));
  EXPECT_TRUE(dots.filled(16, 64, 8, 8, 12));
  for (int y = 0; y < 144; ++y) {
    for (int x = 0; x < 320; ++x) ASSERT_NE(dots.colour(x, y), 15) << "mark at " << x << ", " << y;
  }
}

}  // namespace
}  // namespace vorn2
