#include <gtest/gtest.h>

#include <string>

#include "e2e/seven_chapter_play.h"
#include "support/headless_run.h"

namespace vorn2 {
namespace {

using test::read_bytes;

// The polls of a wait pass in one step up to the next tick or the host's next
// command: the whole game played with pauses, music and a replay's pauses
// comes out as when every poll is made, to the machine's clock and ticks, the
// sound, the screen and the state.
TEST(Waiting, PollsPassedInOneStepLeaveTheSameRunAsEveryPollMade) {
  test::TestGame game;
  test::write_seven_chapter_game(game);
  game.build();
  std::string script = "audio play.wav\n" + test::shortest_play("0.7");
  script.insert(script.find("wait"), "key r\nwait 3\n");
  script.insert(script.rfind("key Esc"), "wait 2\nstate end.json\nvram end.vram\n");
  test::HeadlessRun passed = test::run_headless(game.data(), game.saves(), script);
  std::filesystem::remove_all(game.saves());
  std::filesystem::create_directories(game.saves());
  test::HeadlessRun made = test::run_headless(game.data(), game.saves(), script, {.every_poll = true});
  ASSERT_EQ(passed.status, 0);
  EXPECT_EQ(made.status, 0);
  EXPECT_EQ(passed.machine->now(), made.machine->now());
  EXPECT_EQ(passed.machine->ticks_delivered(), made.machine->ticks_delivered());
  EXPECT_GT(passed.machine->ticks_delivered(), 18u * 5);
  for (const char* file : {"play.wav", "end.json", "end.vram"}) {
    EXPECT_EQ(read_bytes(passed.file(file)), read_bytes(made.file(file))) << file;
  }
  EXPECT_GT(read_bytes(passed.file("play.wav")).size(), 48000u * 2 * 5);
}

}  // namespace
}  // namespace vorn2
