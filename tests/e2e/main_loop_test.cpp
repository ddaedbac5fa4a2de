#include <gtest/gtest.h>

#include <vector>

#include "e2e/script.h"
#include "e2e/seven_chapter_game.h"
#include "e2e/state_checks.h"
#include "support/headless_run.h"

namespace vorn2 {
namespace {

using namespace test;

class MainLoop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game_ = new TestGame;
    write_seven_chapter_game(*game_);
    game_->build();
  }
  static void TearDownTestSuite() { delete game_; }

  // A run from the first choice of chapter 0 on.
  static HeadlessRun play(Script& s) {
    Script script;
    script.key("Enter").key("Space");
    return run_headless(game_->data(), game_->saves(), script.text() + s.text());
  }

  static TestGame* game_;
};

TestGame* MainLoop::game_ = nullptr;

TEST_F(MainLoop, AChoiceThatLeadsToNothingIsTakenOutOfTheRecordAndTheOthersStay) {
  struct Step {
    Cell cell;
    int record_count;
    const char* what;
  };
  const std::vector<Step> steps = {
      {NOWHERE, 0, "no zone"},
      {CONFIRM, 0, "zone 6"},
      {PREVIOUS_CHOICE, 0, "zone 1"},
      {NEXT_CHOICE, 0, "zone 2"},
      {PREVIOUS_PERSON, 2, "zone 3 before anyone is met"},
      {NEXT_PERSON, 4, "zone 4 before anyone is met"},
      {TALK, 6, "zone 5 before anyone is met"},
      {MEET, 8, "zone 7"},
      {MEET, 8, "zone 7 again: its flag is set, so no zone"},
      {PICTURE_1, 8, "zone 8 while its flag is clear: no zone"},
  };
  Script s;
  for (std::size_t i = 0; i < steps.size(); ++i) s.choose(steps[i].cell).state(std::to_string(i) + ".json");
  const auto run = play(s);
  ASSERT_EQ(run.status, 0);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const auto state = run.state(std::to_string(i) + ".json");
    EXPECT_EQ(state["record_count"], steps[i].record_count) << steps[i].what;
    if (i < 7) {
      EXPECT_EQ(state["persons_met"], 0) << steps[i].what;
      EXPECT_EQ(state["current_person"], 0) << steps[i].what;
      EXPECT_EQ(set_flags(state), std::vector<int>{}) << steps[i].what;
    }
  }
  const auto last = run.state(std::to_string(steps.size() - 1) + ".json");
  EXPECT_EQ(last["input_record"], (std::vector<int>{PREVIOUS_PERSON.row, PREVIOUS_PERSON.column, NEXT_PERSON.row,
                                                    NEXT_PERSON.column, TALK.row, TALK.column, MEET.row, MEET.column}));
  EXPECT_EQ(last["persons_met"], 1);
  EXPECT_EQ(set_flags(last), std::vector<int>{0});
}

TEST_F(MainLoop, AFullRecordIsLeftExactlyAsItWas) {
  Script s;
  s.go(PREVIOUS_PERSON).key("Enter", 999).state("full.json");
  s.key("Enter").state("one_more.json");
  s.choose(NOWHERE).state("nowhere.json");
  const auto run = play(s);
  ASSERT_EQ(run.status, 0);
  const auto full = run.state("full.json");
  ASSERT_EQ(full["record_count"], RECORD_LIMIT);
  for (const char* name : {"one_more.json", "nowhere.json"}) {
    const auto state = run.state(name);
    EXPECT_EQ(state["record_count"], RECORD_LIMIT) << name;
    EXPECT_EQ(state["input_record"], full["input_record"]) << name;
  }
  // The last two words of the record are never used.
  EXPECT_EQ(input_record_word(run.engine->game, RECORD_LIMIT), 0);
  EXPECT_EQ(input_record_word(run.engine->game, RECORD_LIMIT + 1), 0);
}

// A replay started inside an etat's choices hands the choices recorded in the
// main loop to the etat, and the etat's own choices to the main loop: two of
// them then fall on no zone there, and stay in the record.
TEST_F(MainLoop, AReplayedCellOverNoZoneIsNotTakenOut) {
  Script s;
  // Chapter 0 the short way: the sea opens the sailor, who ends the chapter.
  s.choose(MEET).choose(TALK).choose(NEXT_CHOICE).choose(CONFIRM);
  s.choose(NEXT_PERSON).choose(TALK).choose(CONFIRM).homed().state("chapter1.json");
  // Chapter 1: meet, talk, take the first choice, then two presses on no zone
  // inside the hermit's next etat, and the replay key there.
  s.choose(MEET).choose(TALK).choose(CONFIRM).choose(NOWHERE).choose(NOWHERE).state("recorded.json");
  s.key("r").wait("30").state("replayed.json");
  const auto run = play(s);
  ASSERT_EQ(run.status, 0);
  const auto chapter1 = run.state("chapter1.json");
  ASSERT_EQ(chapter1["chapter"], 1);
  ASSERT_EQ(chapter1["checkpoint_person"], harbour::SAILOR) << "person 2 of chapter 1 is the parrot";
  const auto recorded = run.state("recorded.json");
  EXPECT_EQ(recorded["current_etat"], island::HERMIT_MAP);
  EXPECT_EQ(recorded["record_count"], 10);

  const auto replayed = run.state("replayed.json");
  EXPECT_EQ(replayed["replay_active"], 0);
  EXPECT_EQ(replayed["replay_index"], 10);
  EXPECT_EQ(replayed["record_count"], 10);
  EXPECT_EQ(replayed["input_record"], recorded["input_record"]);
  // The third recorded choice confirmed the hermit's map etat; the talk then
  // ended, as the current person, the parrot, has nothing to say.
  EXPECT_EQ(person(replayed, island::HERMIT)[2], 4) << "hermit_bye";
  EXPECT_EQ(replayed["current_person"], island::PARROT);
  EXPECT_EQ(replayed["current_step"], 0);
  EXPECT_EQ(replayed["pointer_row"], NOWHERE.row);
  EXPECT_EQ(replayed["pointer_column"], NOWHERE.column);
}

}  // namespace
}  // namespace vorn2
