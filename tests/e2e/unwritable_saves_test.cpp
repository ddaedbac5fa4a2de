#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/script.h"
#include "e2e/state_checks.h"
#include "support/headless_run.h"
#include "support/test_game.h"

namespace vorn2 {
namespace {

constexpr int QUIT_STATUS = 0x1B;

// The example game with a save "folder" that takes no files, even for root:
// a plain file in its place.
struct UnwritableSaves {
  UnwritableSaves() {
    game.build();
    test::write_bytes(saves, {0});
  }
  test::HeadlessRun run(const std::string& script) { return test::run_headless(game.data(), saves, script); }

  test::TestGame game;
  std::filesystem::path saves = game.saves() / "notafolder";
};

TEST(UnwritableSaves, ASaveThatCannotBeWrittenShowsTheDiskErrorAndNotDone) {
  UnwritableSaves world;
  test::Script s;
  s.start().key("s").key("4").state("prompt.json").key("Space").state("after.json");
  const auto run = world.run(s.text());
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.state("prompt.json")["prompt_active"], 1);  // the disk error waits for its key
  // That key ends the command: no "done" message waits for another.
  EXPECT_EQ(run.state("after.json")["prompt_active"], 0);
}

TEST(UnwritableSaves, UndoTakesThisRunsCheckpointAndNeverTrapsThePlayer) {
  for (const bool earlier_person_file : {true, false}) {
    SCOPED_TRACE(earlier_person_file);
    UnwritableSaves world;
    // A person file of an earlier run where the platform finds it.
    if (earlier_person_file) test::write_bytes(world.game.data() / "perstmp.dat", std::vector<unsigned char>(80, 0x07));
    test::Script s;
    // A restore of a missing slot takes a checkpoint that cannot be written.
    s.start().state("start.json").key("c").key("5").key("Space").key("Space").key("a").state("undone.json");
    s.key("Esc").key("O");
    const auto run = world.run(s.text());
    EXPECT_EQ(run.status, QUIT_STATUS);
    EXPECT_EQ(test::story_position(run.state("undone.json")), test::story_position(run.state("start.json")));
  }
}

}  // namespace
}  // namespace vorn2
