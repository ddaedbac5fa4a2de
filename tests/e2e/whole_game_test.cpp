/*
 * Plays the seven-chapter game once, from title to last picture, in a single scripted run, and
 * then checks the state dumps left along the way. SetUpTestSuite does the playing; the tests only
 * read the finished run, its display memory and the saved file, so they do not depend on one
 * another's order. They do depend on the script: a choice added or removed in SetUpTestSuite
 * shifts the record counts, and often the story state, that later dumps are compared with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "e2e/screen_checks.h"
#include "e2e/script.h"
#include "e2e/seven_chapter_game.h"
#include "e2e/state_checks.h"
#include "e2e/watched_run.h"

namespace vorn2 {
namespace {

using namespace test;
using namespace test::harbour;
using Flags = std::vector<int>;
using Person = std::array<int, 3>;  // first_etat, met, step

constexpr int CHAPTER_1_TEXT_HERMIT_MAP = 4;
constexpr int END_FRAME = 13;

// The whole game, from the title page to the last picture, one choice at a time.
class WholeGame : public ::testing::Test {
 protected:
  // A key choice adds two numbers, row and column, to the input record, which is how the
  // record_count values in the tests follow from this script: met 2, sailor 4, blocked 6, captain
  // 8, choices 10, sea 20, map 22, ship 24, ship_done 26 and before_replay 28. The count starts
  // again from 0 in a new chapter.
  static void SetUpTestSuite() {
    game_ = new test::TestGame;
    test::write_seven_chapter_game(*game_);
    game_->build();
    test::Script s;
    s.state("title.json").key("Enter").key("Space").homed().state("start.json");
    // Chapter 0: meet, a blocked etat, a talk through three choices, a picture
    // zone, a failed condition, a replay of all of it, a save.
    s.choose(MEET).state("met.json");
    s.choose(NEXT_PERSON).state("sailor.json");
    s.choose(TALK).state("blocked.json");
    s.choose(PREVIOUS_PERSON).state("captain.json");
    s.choose(TALK).state("choices.json");
    // The captain has three choices and starts at choice 0: next goes to 1, then 2, the third next
    // stays at 2, and previous returns to 1, which is the one confirmed.
    s.choose(NEXT_CHOICE)
        .choose(NEXT_CHOICE)
        .choose(NEXT_CHOICE)
        .choose(PREVIOUS_CHOICE)
        .choose(CONFIRM)
        .state("sea.json");
    s.choose(PICTURE_1).state("map.json");
    s.choose(TALK).state("ship.json");
    s.choose(CONFIRM).state("ship_done.json");
    s.choose(NEXT_PERSON).state("before_replay.json");
    // The wait lets the replay run to its end before the dump, which expects replay_active to be
    // 0.
    s.key("r").wait("60").state("replayed.json");
    s.key("s").key("1").key("Enter").state("saved.json");
    // The sailor's outcome moves the pilot, person 4, to step 99.
    s.choose(TALK).choose(CONFIRM).homed().state("chapter1.json");
    // Chapter 1: a restore of chapter 0, an undo inside an etat's choices.
    s.choose(MEET).state("hermit.json");
    // Restores slot 1, saved in chapter 0, while chapter 1 is being played. The Enter after it is
    // pressed with the pointer at home and gives the choice that the restore test expects to be
    // dropped.
    s.key("c").key("1").key("Enter").homed().key("Enter").state("restored.json");
    s.choose(NEXT_PERSON).state("cook.json");
    s.choose(TALK).state("cook_talk.json");
    // Pressed while the cook's choices are waiting, so the talk itself has to cope with the person
    // and etat changing under it.
    s.key("a").state("undone.json");
    // The confirm falls on the sailor's etat brought back by the undo and ends chapter 0 a second
    // time, so chapter 1 is then played from its start.
    s.choose(CONFIRM).homed().state("chapter1_again.json");
    s.choose(MEET).choose(TALK).choose(CONFIRM).state("hermit_map.json");
    s.choose(CONFIRM).homed().state("chapter2.json");
    for (int chapter = 3; chapter <= 6; ++chapter) {
      // The dump is named after the chapter just entered: the pass for 3 plays chapter 2 and ends
      // in chapter 3.
      s.choose(MEET).choose(TALK).homed().state("chapter" + std::to_string(chapter) + ".json");
    }
    s.choose(MEET).choose(TALK).state("end.json").key("Enter").key("Esc");
    // The run is kept whole, not just its status, because its temporary folder holds the dumps and
    // its machine and adapter are examined by the tests.
    run_ = test::watched_run(*game_, s.text()).release();
  }
  static void TearDownTestSuite() {
    delete run_;
    delete game_;
  }

  // Takes the name without its extension. A dump that the script never reached makes the JSON
  // parser throw, so an early end of the run shows up as failures in many tests.
  static nlohmann::json state(const std::string& name) { return run_->state(name + ".json"); }

  static test::TestGame* game_;
  static test::WatchedRun* run_;
};

test::TestGame* WholeGame::game_ = nullptr;
test::WatchedRun* WholeGame::run_ = nullptr;

TEST_F(WholeGame, EndsWithEscAfterTheLastPictureInTextMode) {
  EXPECT_EQ(run_->status, 0);
  EXPECT_TRUE(run_->out.empty());
  const auto end = state("end");
  EXPECT_EQ(end["chapter"], 6);
  EXPECT_EQ(end["last_picture"], END_FRAME);
  EXPECT_EQ(end["last_picture_x"], 0);
  EXPECT_EQ(end["last_picture_y"], 0);
  EXPECT_EQ(end["shown_picture"], END_FRAME);
  EXPECT_EQ(end["pointer_shown"], 0);
  // A default FarProc is what the vector is expected to hold when no handler is installed.
  EXPECT_EQ(run_->machine->vectors[0x1C], FarProc{}) << "the timer tick vector is put back";
  EXPECT_FALSE(run_->machine->speaker.sounding()) << "the speaker is silent";
  EXPECT_FALSE(run_->screen->ega().graphics_mode()) << "text mode";
}

TEST_F(WholeGame, PrintsTheTitleTextsAtTheirPlacesAndColoursBeforeTheTitlePicture) {
  // The copy was taken just before the first block write of 80 * 200 = 16000 bytes, so it shows
  // the texts without the title picture over them.
  const std::vector<std::uint8_t>& vram = run_->screen->before_title();
  ASSERT_FALSE(vram.empty()) << "the title picture was never shown";
  struct Line {
    int row, column, colour;
    std::string_view text;
  };
  // Rows and columns count from 0 in cells of 8 by 8 pixels: row 11, column 13 starts at y 88, x
  // 104. An escaped character is one byte and one cell, so the second line has 10 bytes and fills
  // columns 1 to 10.
  const Line lines[] = {
      {1, 1, 15, "BRUMALIX et TORDESSE"}, {2, 1, 15, "pr\x83sentent"},         {11, 13, 11, "CORALINDE (2)"},
      {13, 15, 11, "OSTRAVELLE"},         {20, 24, 14, "d'apr\x84s QUINTARD"},
  };
  for (const Line& line : lines) {
    // An empty string means that the cells match; otherwise the text says what differs.
    EXPECT_EQ(text_mismatch(vram, line.row, line.column, line.text, line.colour), "") << line.text;
  }
  // Nothing else is drawn: every cell outside the five lines is colour 0.
  int others = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const int row = y / 8;
      const int column = x / 8;
      // The end column is exclusive: a text of 13 characters at column 13 covers columns 13 to 25,
      // and column 26 must already be blank.
      const bool in_line = std::any_of(std::begin(lines), std::end(lines), [&](const Line& l) {
        return l.row == row && column >= l.column && column < l.column + static_cast<int>(l.text.size());
      });
      if (!in_line && ega_logical_pixel(vram, x, y) != 0) ++others;
    }
  }
  EXPECT_EQ(others, 0);
}

TEST_F(WholeGame, StartsAtChapterZeroWithTheTitleDoneAndEveryFlagClear) {
  const auto title = state("title");
  EXPECT_EQ(title["title_phase"], 1);
  EXPECT_EQ(title["chapter"], 0);
  const auto start = state("start");
  EXPECT_EQ(start["title_phase"], 0);
  EXPECT_EQ(start["chapter"], 0);
  EXPECT_EQ(start["pointer_row"], 1);
  EXPECT_EQ(start["pointer_column"], 1);
  EXPECT_EQ(start["pointer_shown"], 1);
  EXPECT_EQ(start["music_playing"], 1);
  EXPECT_EQ(start["colour_table_select"], 1);
  EXPECT_EQ(set_flags(start), Flags{});
  EXPECT_EQ(set_flags(start, "checkpoint_flags"), Flags{});
  EXPECT_EQ(start["record_count"], 0);
  EXPECT_EQ(start["persons_met"], 0);
  EXPECT_EQ(start["current_person"], 0);
  EXPECT_EQ(start["shown_picture"], 255);
  // The triple is first_etat, met and step; the same order holds for the other Person comparisons.
  EXPECT_EQ(person(start, CAPTAIN), (Person{CAPTAIN_HELLO, 0, 0}));
  EXPECT_EQ(person(start, SAILOR), (Person{SAILOR_WAITING, 0, 0}));
  EXPECT_EQ(person(start, COOK), (Person{COOK_HELLO, 0, 0}));
  EXPECT_EQ(person(start, PILOT), (Person{PILOT_HELLO, 0, 0}));
}

TEST_F(WholeGame, MeetingIntroducesTheListedPersonsAndStepsBetweenThem) {
  const auto met = state("met");
  EXPECT_EQ(met["persons_met"], 1);
  EXPECT_EQ(met["current_person"], CAPTAIN);
  EXPECT_EQ(met["current_step"], 1);
  EXPECT_EQ(met["current_etat"], CAPTAIN_HELLO);
  EXPECT_EQ(set_flags(met), Flags{0});
  EXPECT_EQ(person(met, CAPTAIN), (Person{CAPTAIN_HELLO, 1, 1}));
  EXPECT_EQ(person(met, SAILOR), (Person{SAILOR_WAITING, 1, 1}));
  EXPECT_EQ(person(met, COOK), (Person{COOK_HELLO, 1, 1}));
  // The pilot is in the chapter but not among those introduced by the meeting, so he stays unmet
  // at step 0.
  EXPECT_EQ(person(met, PILOT), (Person{PILOT_HELLO, 0, 0}));
  EXPECT_EQ(met["last_picture"], CAPTAIN) << "the portrait";
  EXPECT_EQ(met["record_count"], 2);

  const auto sailor = state("sailor");
  EXPECT_EQ(sailor["current_person"], SAILOR);
  EXPECT_EQ(sailor["current_step"], 1);
  EXPECT_EQ(sailor["current_etat"], SAILOR_WAITING);
  const auto captain = state("captain");
  EXPECT_EQ(captain["current_person"], CAPTAIN);
  EXPECT_EQ(captain["current_etat"], CAPTAIN_HELLO);
  EXPECT_EQ(captain["record_count"], 8);
}

TEST_F(WholeGame, ABlockedEtatShowsItsBlockedTextAndPictureAndChangesNothing) {
  // The dump taken one choice earlier is the reference, so a difference could only come from the
  // blocked talk.
  const auto before = state("sailor");
  const auto blocked = state("blocked");
  EXPECT_EQ(blocked["last_text"], TEXT_SAILOR_NOT_YET);
  EXPECT_EQ(blocked["last_picture"], FRAME_MAP);
  EXPECT_EQ(blocked["last_picture_x"], 200);
  EXPECT_EQ(blocked["last_picture_y"], 16);
  EXPECT_EQ(blocked["shown_picture"], FRAME_MAP);
  EXPECT_EQ(blocked["story_flags"], before["story_flags"]);
  EXPECT_EQ(blocked["persons"], before["persons"]);
  EXPECT_EQ(blocked["current_person"], before["current_person"]);
  EXPECT_EQ(blocked["current_step"], before["current_step"]);
  EXPECT_EQ(blocked["current_etat"], before["current_etat"]);
  EXPECT_EQ(blocked["record_count"], 6) << "talking is kept in the record";
}

TEST_F(WholeGame, ATalkStepsThroughTheChoicesAndAnEtatWithoutChoicesAppliesAtOnce) {
  const auto choices = state("choices");
  EXPECT_EQ(choices["last_text"], 1) << "captain_hello";
  // Flag 0 was already set by the meeting; 1 and MET_THE_CAPTAIN are new, set on entering the etat
  // before a choice is confirmed.
  EXPECT_EQ(set_flags(choices), (Flags{0, 1, MET_THE_CAPTAIN})) << "the entry effects";
  EXPECT_EQ(choices["current_etat"], CAPTAIN_HELLO);

  // Three times next, once previous: the second choice, which leads to the sea;
  // that etat has no choice and sends the captain to his ship at once.
  const auto sea = state("sea");
  EXPECT_EQ(sea["last_text"], TEXT_CAPTAIN_SEA);
  EXPECT_EQ(sea["last_picture"], ANIMATION_GULLS);
  EXPECT_EQ(sea["shown_picture"], ANIMATION_GULLS);
  EXPECT_EQ(person(sea, CAPTAIN), (Person{CAPTAIN_HELLO, 1, 2}));
  EXPECT_EQ(sea["current_step"], 2);
  // The etat is first_etat + step - 1, so step 2 is the one right after CAPTAIN_HELLO.
  EXPECT_EQ(sea["current_etat"], CAPTAIN_SHIP);
  EXPECT_EQ(set_flags(sea), (Flags{0, 1, 10, MET_THE_CAPTAIN, KNOWS_THE_WAY}));
  EXPECT_EQ(sea["record_count"], 20) << "the choices inside the etat stay recorded";

  // The picture zone opened by the sea etat: its picture goes to the panel and
  // does not become the one to redraw.
  const auto map = state("map");
  // Flag 15 is the only addition to the sea's flags, set by choosing the picture zone.
  EXPECT_EQ(set_flags(map), (Flags{0, 1, 10, 15, MET_THE_CAPTAIN, KNOWS_THE_WAY}));
  EXPECT_EQ(map["shown_picture"], FRAME_MAP);
  EXPECT_EQ(map["last_picture"], ANIMATION_GULLS);
  EXPECT_EQ(map["record_count"], 22);
}

TEST_F(WholeGame, AChoiceWhoseConditionFailsAppliesTheOtherPairsAndStillItsFlagEffects) {
  const auto ship = state("ship");
  EXPECT_EQ(ship["last_text"], TEXT_CAPTAIN_SHIP);
  EXPECT_EQ(ship["last_picture"], FRAME_SHIP);
  EXPECT_EQ(ship["last_picture_x"], 128);
  EXPECT_EQ(ship["last_picture_y"], 40);
  const auto done = state("ship_done");
  // The failed condition skips just its own pair. The sailor's move to step 2 and the THANKED
  // flag, checked next, must still be applied.
  EXPECT_EQ(person(done, CAPTAIN), (Person{CAPTAIN_HELLO, 1, 0})) << "captain:silent, not captain_hello";
  EXPECT_EQ(person(done, SAILOR), (Person{SAILOR_WAITING, 1, 2}));
  EXPECT_EQ(set_flags(done), (Flags{0, 1, 10, 15, MET_THE_CAPTAIN, THANKED, KNOWS_THE_WAY}));
  EXPECT_EQ(done["current_step"], 0);
  EXPECT_EQ(done["current_etat"], -1) << "first_etat + step - 1 of the silent captain";
  const auto sailor = state("before_replay");
  EXPECT_EQ(sailor["current_person"], SAILOR) << "the silent captain is stepped over";
  EXPECT_EQ(sailor["current_step"], 2);
  EXPECT_EQ(sailor["current_etat"], SAILOR_READY);
  EXPECT_EQ(sailor["record_count"], 28);
}

TEST_F(WholeGame, AReplayPlaysTheChapterAgainFromItsCheckpointToTheSameState) {
  const auto before = state("before_replay");
  const auto after = state("replayed");
  // story_position leaves out the record and replay fields, as the replay index is bound to
  // differ; those are checked separately below.
  EXPECT_EQ(story_position(after), story_position(before));
  EXPECT_EQ(after["replay_active"], 0);
  EXPECT_EQ(after["record_count"], 28);
  // The index has reached the record count, so all 14 choices were played; an unchanged record
  // shows that replayed choices are not recorded again.
  EXPECT_EQ(after["replay_index"], 28);
  EXPECT_EQ(after["input_record"], before["input_record"]);
  // The pointer is left on the zone of the last recorded choice, not sent home.
  EXPECT_EQ(after["pointer_row"], NEXT_PERSON.row);
  EXPECT_EQ(after["pointer_column"], NEXT_PERSON.column);
  EXPECT_EQ(after["pointer_shown"], 1);
}

TEST_F(WholeGame, ASaveWritesTheGameAndChangesNothing) {
  const auto before = state("replayed");
  const auto saved = state("saved");
  EXPECT_EQ(story_position(saved), story_position(before));
  EXPECT_EQ(saved["record_count"], before["record_count"]);
  EXPECT_EQ(saved["prompt_active"], 0);
  // Slot 1 is the file vorn1 in the save folder. This is the copy written in chapter 0, since the
  // script saves only once.
  const auto file = test::read_bytes(game_->saves() / "vorn1");
  // Four words take bytes 0 to 7, the 256 flags 8 to 263, four more bytes 264 to 267, and 20
  // persons of 4 bytes fill 268 to 347, which makes 348.
  ASSERT_EQ(file.size(), 348u);
  // Words are stored low byte first: 128 is the bytes 0x80 and 0x00.
  auto word = [&file](std::size_t at) { return file[at] | file[at + 1] << 8; };
  EXPECT_EQ(word(0), FRAME_SHIP);
  EXPECT_EQ(word(2), 128);
  EXPECT_EQ(word(4), 40);
  EXPECT_EQ(word(6), TEXT_CAPTAIN_SHIP);
  EXPECT_EQ(file[8 + KNOWS_THE_WAY], 1);
  EXPECT_EQ(file[8 + HAS_TICKET], 0);
  EXPECT_EQ(file[264], 1);
  EXPECT_EQ(word(265), 0);
  EXPECT_EQ(file[267], SAILOR);
  // Persons are numbered from 1, hence the - 1; the third byte of a record is the step.
  EXPECT_EQ(file[268 + 4 * (SAILOR - 1) + 2], 2);
}

TEST_F(WholeGame, ThePilotsStepOfNinetyNineEndsTheChapterAfterTheSailorsTalk) {
  const auto ch1 = state("chapter1");
  EXPECT_EQ(ch1["chapter"], 1);
  // Flags 0, 1, 10 and 15, set during chapter 0, are gone, while the story flags above them carry
  // over.
  EXPECT_EQ(set_flags(ch1), (Flags{MET_THE_CAPTAIN, THANKED, KNOWS_THE_WAY})) << "0-19 cleared, 20-255 kept";
  EXPECT_EQ(ch1["persons_met"], 1);
  EXPECT_EQ(ch1["current_person"], SAILOR) << "left as it was";
  EXPECT_EQ(ch1["current_step"], 0);
  EXPECT_EQ(ch1["last_text"], 0);
  EXPECT_EQ(ch1["last_picture"], 0);
  EXPECT_EQ(ch1["last_picture_x"], 0);
  EXPECT_EQ(ch1["last_picture_y"], 0);
  EXPECT_EQ(ch1["colour_table_select"], 0);
  EXPECT_EQ(person(ch1, test::island::HERMIT), (Person{test::island::HERMIT_HELLO, 0, 0}));
  EXPECT_EQ(person(ch1, test::island::PARROT), (Person{test::island::PARROT_HELLO, 0, 0}));
  // Chapter 1 does not use person 4, so the pilot's record must be cleared; a step of 99 left in
  // it would be a leftover of chapter 0.
  EXPECT_EQ(person(ch1, PILOT), (Person{0, 0, 0}));
  // The new checkpoint.
  EXPECT_EQ(ch1["checkpoint_chapter"], 1);
  // Equality shows that the checkpoint was taken after the low flags were cleared, not before.
  EXPECT_EQ(ch1["checkpoint_flags"], ch1["story_flags"]);
  EXPECT_EQ(ch1["checkpoint_person"], SAILOR);
  EXPECT_EQ(ch1["checkpoint_persons_met"], 1);
  EXPECT_EQ(ch1["checkpoint_last_text"], 0);
  EXPECT_EQ(ch1["record_count"], 0);
  EXPECT_EQ(ch1["replay_index"], 0);
}

TEST_F(WholeGame, ARestoreOfAnotherChapterLoadsItWithTheSavedPersonsAndFlagsAndDropsTheChoice) {
  const auto saved = state("saved");
  const auto restored = state("restored");
  // The save was made in chapter 0 and the restore in chapter 1, so a match needs the chapter,
  // persons, flags and last picture to come back together.
  EXPECT_EQ(story_position(restored), story_position(saved));
  EXPECT_EQ(set_flags(restored), (Flags{0, 1, 10, 15, MET_THE_CAPTAIN, THANKED, KNOWS_THE_WAY}))
      << "flags 0-19 come from the saved game";
  EXPECT_EQ(restored["checkpoint_flags"], restored["story_flags"]) << "the restore's checkpoint, not the main loop's";
  EXPECT_EQ(restored["checkpoint_chapter"], 0);
  EXPECT_EQ(restored["checkpoint_person"], SAILOR);
  EXPECT_EQ(restored["chapter_reloaded"], 0);
  EXPECT_EQ(restored["colour_table_select"], 1);
  EXPECT_EQ(restored["record_count"], 2) << "the choice that ended the wait was recorded, then dropped";
  // Row 1, column 1 is the home cell where Enter was pressed. It stays in the record though the
  // choice itself had no effect on the story.
  EXPECT_EQ(restored["input_record"], (std::vector<int>{1, 1}));
}

TEST_F(WholeGame, AnUndoDuringTheChoicesGoesBackToTheCheckpointAndTheNextStepReadsTheNewEtat) {
  const auto cook = state("cook_talk");
  EXPECT_EQ(cook["current_person"], COOK);
  EXPECT_EQ(cook["current_etat"], COOK_HELLO);
  EXPECT_EQ(cook["last_text"], TEXT_COOK_HELLO);
  EXPECT_EQ(cook["story_flags"][ATE_SOUP], 1);

  const auto restored = state("restored");
  const auto undone = state("undone");
  // The undo redraws the portrait with show_picture, which makes it the picture to redraw.
  auto position = story_position(restored);
  // Only these three fields may differ from the restored position: the portrait, numbered like its
  // person, at x 6, y 144.
  position["last_picture"] = SAILOR;
  position["last_picture_x"] = 6;
  position["last_picture_y"] = 144;
  EXPECT_EQ(story_position(undone), position);
  EXPECT_EQ(undone["story_flags"][ATE_SOUP], 0);
  EXPECT_EQ(undone["current_person"], SAILOR);
  EXPECT_EQ(undone["current_etat"], SAILOR_READY);
  // The undo empties the record, so the cook's choices and the dropped one are no longer there to
  // replay.
  EXPECT_EQ(undone["record_count"], 0);
  EXPECT_EQ(undone["replay_index"], restored["replay_index"]);

  // Confirming now takes choice 0 of the sailor's etat, which ends the
  // chapter, and not the cook's, which would ask for more soup.
  const auto again = state("chapter1_again");
  EXPECT_EQ(again["chapter"], 1);
  EXPECT_EQ(set_flags(again), (Flags{MET_THE_CAPTAIN, THANKED, KNOWS_THE_WAY}));
  EXPECT_EQ(again["checkpoint_chapter"], 1);
}

TEST_F(WholeGame, TheLaterChaptersFollowOneAnother) {
  const auto map = state("hermit_map");
  EXPECT_EQ(map["chapter"], 1);
  EXPECT_EQ(map["current_etat"], test::island::HERMIT_MAP) << "the condition on knows_the_way held";
  EXPECT_EQ(map["last_text"], CHAPTER_1_TEXT_HERMIT_MAP);
  // Meet, talk and confirm are three choices of two numbers each.
  EXPECT_EQ(map["record_count"], 6);
  for (int chapter = 2; chapter <= 6; ++chapter) {
    const auto s = state("chapter" + std::to_string(chapter));
    EXPECT_EQ(s["chapter"], chapter);
    EXPECT_EQ(s["current_person"], 1) << chapter;
    // The person who ended the chapter took its own step to 99 in an etat
    // without choices, which ends the talk there.
    EXPECT_EQ(s["current_step"], 99) << chapter;
    // With a first_etat of 0, step 99 gives 0 + 99 - 1 = 98. Both values are left over from the
    // previous chapter, like current_person.
    EXPECT_EQ(s["current_etat"], 98) << chapter;
    EXPECT_EQ(s["last_text"], 0) << chapter;
    EXPECT_EQ(s["checkpoint_chapter"], chapter);
    // Chapters 3 and 6 expect table 0, and 2, 4 and 5 table 1; the conditional is evaluated before
    // the message is streamed.
    EXPECT_EQ(s["colour_table_select"], chapter == 3 || chapter == 6 ? 0 : 1) << chapter;
    // The same three flags persist to the last chapter, so nothing set in between survives a
    // chapter change.
    EXPECT_EQ(set_flags(s), (Flags{MET_THE_CAPTAIN, THANKED, KNOWS_THE_WAY})) << chapter;
  }
}

}  // namespace
}  // namespace vorn2
