#include <gtest/gtest.h>

#include <string>

#include "e2e/screen_checks.h"
#include "e2e/script.h"
#include "e2e/seven_chapter_game.h"
#include "support/headless_run.h"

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

}  // namespace
}  // namespace vorn2
