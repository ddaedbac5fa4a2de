#include <gtest/gtest.h>

#include "e2e/e2e_support.h"

namespace vorn2 {
namespace {

// The game of tests/games/replay: zone 3 under the pointer's first cell (row
// 1, column 1), so that choices there are kept in the record even before
// anybody is met; zone 7 (row 3, column 20) introduces Anna, and talking to
// her (row 6, column 20) shows a text and nothing else.
constexpr const char* REPLAY_GAME = "replay";

// Meet Anna and talk to her (two recorded choices), then a choice on no zone,
// which the main loop takes back.
test::Script two_choices() {
  test::Script s;
  s.start().choose(3, 20).choose(6, 20).choose(10, 10);
  return s;
}

// One pause of 2000 polls at the headless poll cost of 149 timer cycles: a
// quarter of a second.
constexpr double PAUSE_SECONDS = 2000.0 * 149 / 1193182;

std::string seconds(double s) { return std::to_string(s); }

TEST(Replay, EachRecordedChoiceIsHandedOutAfterThreeBlinksInTheCorner) {
  test::TestGame game(REPLAY_GAME);
  game.build();
  test::Script s = two_choices();
  s.state("before.json").key("r");
  // The first wait starts at the first poll of the first pause; then one
  // sample in the middle of every pause.
  s.wait(seconds(PAUSE_SECONDS / 2)).state("pause_1.json");
  for (int k = 2; k <= 12; ++k) s.wait(seconds(PAUSE_SECONDS)).state("pause_" + std::to_string(k) + ".json");
  s.wait("1").state("after.json").at(6, 20);
  s.choose(1, 1).state("appended.json");
  s.key("a").state("undone.json").key("r").state("nothing.json");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);

  const auto before = run.state("before.json");
  EXPECT_EQ(before["record_count"], 4);
  EXPECT_EQ(before["input_record"], nlohmann::json::parse("[3, 20, 6, 20]"));

  // Hidden, shown, hidden, shown, hidden, shown at row 1, column 1 before
  // each of the two choices; the first is acted on before the second blinks.
  for (int k = 1; k <= 12; ++k) {
    const auto pause = run.state("pause_" + std::to_string(k) + ".json");
    SCOPED_TRACE("pause " + std::to_string(k));
    EXPECT_EQ(pause["pointer_shown"], k % 2 == 0 ? 1 : 0);
    EXPECT_EQ(pause["pointer_row"], 1);
    EXPECT_EQ(pause["pointer_column"], 1);
    EXPECT_EQ(pause["replay_active"], 1);
    EXPECT_EQ(pause["replay_index"], k <= 6 ? 0 : 2);
    EXPECT_EQ(pause["persons_met"], k <= 6 ? 0 : 1);
    EXPECT_EQ(pause["record_count"], 4);
  }

  // After the last choice the player has the pointer, at its cell.
  const auto after = run.state("after.json");
  EXPECT_EQ(after["replay_active"], 0);
  EXPECT_EQ(after["replay_index"], 4);
  EXPECT_EQ(after["record_count"], 4);
  EXPECT_EQ(after["pointer_shown"], 1);
  EXPECT_EQ(after["pointer_row"], 6);
  EXPECT_EQ(after["pointer_column"], 20);
  EXPECT_EQ(after["persons"], before["persons"]);
  EXPECT_EQ(after["story_flags"], before["story_flags"]);
  EXPECT_EQ(after["last_text"], before["last_text"]);
  EXPECT_EQ(run.state("appended.json")["input_record"], nlohmann::json::parse("[3, 20, 6, 20, 1, 1]"));

  // Undo empties the record but leaves replay_index; the replay key then does nothing.
  const auto undone = run.state("undone.json");
  EXPECT_EQ(undone["record_count"], 0);
  EXPECT_EQ(undone["replay_index"], 4);
  EXPECT_EQ(undone["persons_met"], 0);
  const auto nothing = run.state("nothing.json");
  EXPECT_EQ(nothing["replay_active"], 0);
  EXPECT_EQ(nothing["pointer_shown"], 1);
  EXPECT_EQ(nothing["pointer_row"], 1);
  EXPECT_EQ(nothing["record_count"], 0);
}

TEST(Replay, ArrowsInAPauseChangeItsLengthWithinTenAndTwentyThousand) {
  test::TestGame game(REPLAY_GAME);
  game.build();
  test::Script s = two_choices();
  s.key("r").key("K", 3).key("M", 3).state("plain_letters.json").key("Left", 3).state("slower.json");
  s.key("Left", 185).state("slowest.json");
  s.key("Right", 230).state("fastest.json");
  s.wait("30").state("after.json");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);
  // The arrows count only as extended keys: "K" and "M" have their codes but no prefix.
  EXPECT_EQ(run.state("plain_letters.json")["replay_pause_length"], 2000);
  EXPECT_EQ(run.state("slower.json")["replay_pause_length"], 2300);
  EXPECT_EQ(run.state("slowest.json")["replay_pause_length"], 20000);
  EXPECT_EQ(run.state("fastest.json")["replay_pause_length"], 10);
  // The keys were used up by the pauses: the pointer never moved.
  const auto after = run.state("after.json");
  EXPECT_EQ(after["replay_active"], 0);
  EXPECT_EQ(after["replay_pause_length"], 10);
  EXPECT_EQ(after["pointer_row"], 6);
  EXPECT_EQ(after["pointer_column"], 20);
}

// The state some eleven and a half pauses into a replay, and the screen once
// it is over, with `key` pressed in the first pause.
struct Sampled {
  nlohmann::json late;
  nlohmann::json over;
  std::vector<unsigned char> screen;
};

Sampled replay_with_key_in_first_pause(const std::string& key) {
  test::TestGame game(REPLAY_GAME);
  game.build();
  test::Script s = two_choices();
  s.key("r").key(key).wait(seconds(11.5 * PAUSE_SECONDS)).state("late.json");
  s.wait("2").state("over.json").vram("over.vram");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  EXPECT_EQ(run.status, 0);
  return {run.state("late.json"), run.state("over.json"), test::read_bytes(run.file("over.vram"))};
}

TEST(Replay, EscapeInAPauseEndsOnlyThatPause) {
  const Sampled plain = replay_with_key_in_first_pause("x");
  const Sampled escape = replay_with_key_in_first_pause("Esc");
  // An ordinary key leaves the pause its full length: the replay still runs.
  EXPECT_EQ(plain.late["replay_active"], 1);
  // Escape cut the first pause short, so the replay is over a pause sooner.
  EXPECT_EQ(escape.late["replay_active"], 0);
  EXPECT_EQ(escape.late["replay_index"], 4);
  // And it went no further: no quit prompt, the same game and screen after.
  for (const char* field : {"replay_active", "replay_index", "record_count", "persons", "story_flags", "pointer_shown",
                            "pointer_row", "pointer_column", "shown_picture", "last_key"}) {
    EXPECT_EQ(escape.over[field], plain.over[field]) << field;
  }
  EXPECT_TRUE(escape.screen == plain.screen);
}

TEST(Replay, TheThousandthChoiceIsNotRecordedAndTheReplayStopsAfterTheLastHeld) {
  test::TestGame game(REPLAY_GAME);
  game.build();
  test::Script s;
  s.start().key("Enter", 999).state("full.json").key("Enter").state("over.json");
  s.key("r").key("Right", 30).wait("30").state("replayed.json");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);
  const auto full = run.state("full.json");
  EXPECT_EQ(full["record_count"], 1998);
  const auto over = run.state("over.json");
  EXPECT_EQ(over["record_count"], 1998);
  EXPECT_EQ(over["input_record"], full["input_record"]);
  const auto replayed = run.state("replayed.json");
  EXPECT_EQ(replayed["replay_active"], 0);
  EXPECT_EQ(replayed["replay_index"], 1998);
  EXPECT_EQ(replayed["record_count"], 1998);
  EXPECT_EQ(replayed["pointer_shown"], 1);
}

// The game of tests/games/diverging_replay: talking to Anna (row 6, column
// 20) ends chapter 0 and leaves her silent, so chapter 1 begins with
// current_step 0; there a talk before meeting Carl (row 3, column 20) does
// nothing, and the same talk replayed after meeting him ends chapter 1.
//
// The chapter change takes a checkpoint, which empties the record under the
// running replay: the replay ends there and the player has the pointer,
// instead of handing out words that are no longer recorded.
TEST(Replay, AReplayThatEndsTheChapterStopsWithTheRecordEmptied) {
  test::TestGame game("diverging_replay");
  game.build();
  test::Script s;
  s.start().choose(3, 20).choose(6, 20).homed().state("chapter_1.json");
  s.choose(6, 20).choose(3, 20).state("recorded.json").key("r").wait("10").state("after.json");
  s.key("Down").state("moved.json").vram("moved.vram");
  const auto run = test::run_headless(game.data(), game.saves(), s.text());
  ASSERT_EQ(run.status, 0);
  const auto chapter_1 = run.state("chapter_1.json");
  EXPECT_EQ(chapter_1["chapter"], 1);
  EXPECT_EQ(chapter_1["current_step"], 0);
  const auto recorded = run.state("recorded.json");
  EXPECT_EQ(recorded["input_record"], nlohmann::json::parse("[6, 20, 3, 20]"));
  EXPECT_EQ(recorded["last_text"], 0);  // the first talk was refused

  const auto after = run.state("after.json");
  EXPECT_EQ(after["chapter"], 2);
  EXPECT_EQ(after["replay_active"], 0);
  EXPECT_EQ(after["record_count"], 0);
  EXPECT_EQ(after["replay_index"], 0);
  EXPECT_EQ(after["pointer_shown"], 1);
  EXPECT_EQ(after["pointer_row"], 1);
  EXPECT_EQ(after["pointer_column"], 1);
  // The player's keys count again.
  EXPECT_EQ(run.state("moved.json")["pointer_row"], 2);
  // Nothing of the pointer is left behind in its first cell.
  EXPECT_TRUE(test::EgaScreen(run.file("moved.vram")).filled(8, 8, 8, 8, 0));
}

}  // namespace
}  // namespace vorn2
