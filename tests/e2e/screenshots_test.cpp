#include <gtest/gtest.h>

#include <string>

#include "e2e/screen_checks.h"
#include "e2e/script.h"
#include "e2e/seven_chapter_game.h"
#include "frontend/common/presentation_picture.h"
#include "support/headless_run.h"
#include "support/png_file.h"

namespace vorn2 {
namespace {

using namespace test;

// The pages and prompts a player sees, each compared with the image that was
// looked at and kept in tests/e2e/reference.
TEST(Screenshots, TheTitlePresentationTalkAndPromptsLookAsKept) {
  TestGame game;
  write_seven_chapter_game(game);
  game.build();
  Script s;
  s.shot("title.png").key("Enter").key("Space").homed().shot("presentation.png");
  s.choose(MEET).choose(TALK).choose(NEXT_CHOICE).shot("talk.png");
  s.key("s").shot("save_prompt.png").key("Esc").key("Enter");
  s.key("Esc").shot("quit_prompt.png").key("Enter");
  s.choose(CONFIRM).key("c").key("7").shot("disk_error.png");
  const auto run = run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);
  for (const char* name :
       {"title.png", "presentation.png", "talk.png", "save_prompt.png", "quit_prompt.png", "disk_error.png"}) {
    EXPECT_EQ(reference_mismatch(run.file(name), name), "");
  }
}

// "view" writes what the window's F12 writes: the shot as a 4:3 monitor shows it.
TEST(Screenshots, AViewIsTheShotAsAFourByThreeMonitorShowsIt) {
  TestGame game;
  write_seven_chapter_game(game);
  game.build();
  for (const char letter : {'E', 'H', 'C'}) {
    const auto run =
        run_headless(game.data(), game.saves(), "shot title.png\nview title_view.png\n", {.letter = letter});
    ASSERT_EQ(run.status, 0) << letter;
    const RgbImage view = read_png(run.file("title_view.png"));
    const RgbImage expected = presentation_picture(read_png(run.file("title.png")));
    EXPECT_EQ(view.width * 3, view.height * 4) << letter;
    EXPECT_EQ(view.width, expected.width) << letter;
    EXPECT_EQ(view.height, expected.height) << letter;
    EXPECT_EQ(view.rgb, expected.rgb) << letter;
  }
}

}  // namespace
}  // namespace vorn2
