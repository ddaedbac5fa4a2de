#include <gtest/gtest.h>

#include <string>

#include "e2e/script.h"
#include "e2e/seven_chapter_game.h"
#include "e2e/state_checks.h"
#include "e2e/watched_run.h"
#include "support/headless_run.h"

namespace vorn2 {
namespace {

using namespace test;
using namespace test::harbour;

// Stepping through the choices redraws the text window only when the choice
// changes, and the other zones and the restore key leave the choices waiting.
TEST(Talk, StepsThroughTheChoicesOneSlotAtATimeAndRedrawsOnlyOnAChange) {
  TestGame game;
  write_seven_chapter_game(game);
  game.build();
  Script s;
  s.key("Enter").key("Space").homed().choose(MEET).choose(TALK);
  // The captain's three choices.
  s.go(PREVIOUS_CHOICE).state("0.json").key("Enter").state("1.json");  // at choice 0
  s.go(NEXT_CHOICE).state("2.json").key("Enter").state("3.json");      // to 1
  s.key("Enter").state("4.json").key("Enter").state("5.json");         // to 2, then stays
  s.go(PREVIOUS_CHOICE).state("6.json").key("Enter").state("7.json");  // back to 1
  s.key("c").state("8.json");                                          // restore ignored
  s.choose(CONFIRM);                                                   // the sea
  // The cook's two choices.
  s.choose(NEXT_PERSON).choose(NEXT_PERSON).choose(TALK);
  s.go(NEXT_CHOICE).state("9.json").key("Enter").state("10.json").key("Enter").state("11.json");
  s.choose(CONFIRM);  // no thanks
  // The captain's ship, with the picture zone opened by the sea.
  s.choose(PREVIOUS_PERSON).choose(PREVIOUS_PERSON).choose(TALK);
  s.go(PICTURE_1).state("12.json").key("Enter").state("13.json");
  s.choose(CONFIRM).state("14.json");
  const auto run = watched_run(game, s.text());
  ASSERT_EQ(run->status, 0);
  ASSERT_EQ(run->writes_at_dump.size(), 15u);
  const auto& writes = run->writes_at_dump;
  auto drawn = [&writes](std::size_t before) { return writes[before + 1] - writes[before]; };

  EXPECT_EQ(drawn(0), 0u) << "zone 1 at choice 0 redraws nothing";
  EXPECT_GT(drawn(2), 0u) << "zone 2 shows choice 1";
  EXPECT_GT(drawn(3), 0u) << "zone 2 shows choice 2";
  EXPECT_EQ(drawn(4), 0u) << "zone 2 at choice 2 redraws nothing";
  EXPECT_GT(drawn(6), 0u) << "zone 1 shows choice 1 again";
  EXPECT_EQ(drawn(7), 0u) << "the restore key does nothing among the choices";
  EXPECT_EQ(run->state("8.json")["prompt_active"], 0);
  EXPECT_EQ(run->state("8.json")["current_etat"], CAPTAIN_HELLO);

  EXPECT_EQ(run->state("9.json")["current_etat"], COOK_HELLO);
  EXPECT_GT(drawn(9), 0u) << "zone 2 shows the cook's choice 1";
  EXPECT_EQ(drawn(10), 0u) << "zone 2 at the last of two choices redraws nothing";

  const auto before = run->state("12.json");
  const auto after = run->state("13.json");
  EXPECT_EQ(before["current_etat"], CAPTAIN_SHIP);
  EXPECT_EQ(before["story_flags"][15], 0);
  EXPECT_EQ(after["story_flags"][15], 1) << "the zone test sets the zone's flag";
  EXPECT_EQ(after["current_etat"], CAPTAIN_SHIP);
  EXPECT_EQ(after["shown_picture"], FRAME_SHIP) << "the zone's picture is not shown";
  EXPECT_EQ(drawn(12), 0u);
  EXPECT_EQ(person(run->state("14.json"), SAILOR)[2], 2) << "the choices were still waiting for the confirm";
  EXPECT_EQ(person(run->state("14.json"), COOK)[2], 0);
}

// A person who ends the chapter through its own confirmed choice goes on to
// its etat first_etat + 98; from a first_etat of 12 on that lies beyond the
// table, and the talk ends there. The heap holds the tables and not a byte
// more, so that a read beyond the etat table would fall outside the heap.
TEST(Talk, ATalkThatWouldRunAnEtatBeyondTheTableEndsThere) {
  TestGame game;
  // The crowd's twelve etats come first, so that the guard's first etat is 12;
  // the zones are the seven-chapter game's.
  game.write("chapter0/story.toml", R"([[person]]
name = "crowd"
portrait = "captain.png"
  [[person.etat]]
  name = "crowd_1"
  [[person.etat]]
  name = "crowd_2"
  [[person.etat]]
  name = "crowd_3"
  [[person.etat]]
  name = "crowd_4"
  [[person.etat]]
  name = "crowd_5"
  [[person.etat]]
  name = "crowd_6"
  [[person.etat]]
  name = "crowd_7"
  [[person.etat]]
  name = "crowd_8"
  [[person.etat]]
  name = "crowd_9"
  [[person.etat]]
  name = "crowd_10"
  [[person.etat]]
  name = "crowd_11"
  [[person.etat]]
  name = "crowd_12"

[[person]]
name = "guard"
portrait = "sailor.png"

  [[person.etat]]
  name = "guard_hello"
  text = "guard_hello"

    [[person.etat.choice]]
    text = "leave"
    goto = "guard:end_chapter"

[zones]
talk = { area = [8, 144, 39, 183] }
previous_person = { area = [8, 184, 23, 191] }
next_person = { area = [24, 184, 39, 191] }
previous_choice = { area = [48, 144, 79, 159] }
next_choice = { area = [48, 160, 79, 175] }
confirm = { area = [48, 176, 79, 191] }
meet = { area = [136, 40, 231, 103], persons = ["guard"] }
)");
  game.write("chapter0/texts.txt", R"(@guard_hello
{at 18 10}Halte !
@leave
{at 22 10}Je m'en vais.
)");
  game.build();
  Script s;
  s.key("Enter").key("Space").homed().choose(MEET).choose(TALK).state("talk.json");
  s.choose(CONFIRM).homed().state("after.json");
  const auto run = run_headless(game.data(), game.saves(), s.text(),
                                {.heap_bytes = 33000 + 256 + 256 + 4000 + 80 + 336 + 168 + 11880});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.state("talk.json")["current_etat"], 12);
  const auto after = run.state("after.json");
  EXPECT_EQ(after["chapter"], 1);
  EXPECT_EQ(after["current_step"], 99);
  EXPECT_EQ(after["current_etat"], 12 + 98);
}

}  // namespace
}  // namespace vorn2
