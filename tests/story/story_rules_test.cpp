/*
 * The story rules run here on bare tables, without a machine or an engine. Each test fills a Story
 * through the record writers, calls one or more rules on its GameState, then reads back records,
 * flags and the current person, step and etat. The tables start at zero, so a test sets only the
 * entries it needs, and the zeros left over show how the rules treat unused slots.
 */
#include "story/story_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "core/zone_roles.h"

namespace vorn2 {
namespace {

// A game state over tables of its own, all zero.
struct Story {
  std::array<std::uint8_t, FLAG_COUNT> flags{};
  std::array<std::uint8_t, PERSON_TABLE_BYTES> persons{};
  std::array<std::uint8_t, ZONE_TABLE_BYTES> zones{};
  std::array<std::uint8_t, ETAT_TABLE_BYTES> etats{};
  GameState g;

  // The state points into this object's own arrays, so a copied Story would still work on the
  // tables of the one it was copied from.
  Story() {
    g.story_flags = flags.data();
    g.person_table = persons.data();
    g.zone_table = zones.data();
    g.etat_table = etats.data();
  }
  EtatWriter etat(int i) { return etat_in(etats.data(), i); }
  PersonWriter person(int n) { return person_in(persons.data(), n); }
};

TEST(StoryRules, AChoiceWhoseConditionFailsTakesItsOtherOutcomeAndStillItsEffects) {
  Story s;
  const EtatWriter e = s.etat(40);
  e.set_choice_condition(1, 0, 3);
  e.set_choice_condition(1, 1, 9);  // flag 9 is clear
  e.set_outcome(true, 1, 0, 2, 7);
  e.set_outcome(false, 1, 0, 2, 5);
  // Person 4 is not the current person: the step is stored in the record but does not move the
  // talk position.
  e.set_outcome(false, 1, 1, 4, 99);
  e.set_outcome(false, 1, 2, 2, 6);  // a later pair for the same person wins
  e.set_choice_effect(1, 0, 12);
  // A plain effect number sets that flag, and 50 + n clears flag n: 12 sets flag 12, while 53
  // clears flag 3, which is set below so that the change shows.
  e.set_choice_effect(1, 1, 50 + 3);
  person_in(s.persons.data(), 2).set_first_etat(30);
  s.flags[3] = 1;
  s.g.current_person = 2;
  s.g.current_etat = 40;
  apply_choice(s.g, 1);
  EXPECT_EQ(person_record(s.g, 2).step(), 6);
  EXPECT_EQ(person_record(s.g, 4).step(), 99);
  EXPECT_EQ(s.flags[12], 1);
  EXPECT_EQ(s.flags[3], 0);
  EXPECT_EQ(s.g.current_step, 6);
  // The etat is the person's first etat plus the step, less one: 30 + 6 - 1 = 35.
  EXPECT_EQ(s.g.current_etat, 35);
  EXPECT_TRUE(chapter_over(s.g));
}

TEST(StoryRules, WithNoCurrentPersonTheTalkPositionStays) {
  Story s;
  // No condition is set for this choice. Flag 0 is clear, yet the outcome for success is taken, so
  // a condition of 0 asks for nothing.
  s.etat(0).set_outcome(true, 0, 0, 1, 4);
  s.g.current_step = 2;
  s.g.current_etat = 0;
  apply_choice(s.g, 0);
  EXPECT_EQ(person_record(s.g, 1).step(), 4);
  EXPECT_EQ(s.g.current_step, 2);
  EXPECT_EQ(s.g.current_etat, 0);
  EXPECT_FALSE(chapter_over(s.g));
}

TEST(StoryRules, AnEtatIsBlockedByAnyClearRequiredFlagAndOutsideTheTableIsOpen) {
  Story s;
  const EtatWriter e = s.etat(7);
  e.set_required_flag(0, 3);
  // Slots 1 and 3 stay 0 and must be skipped: flag 0 is clear throughout, and the etat still opens
  // once flags 3, 7 and 9 are set.
  e.set_required_flag(2, 7);
  e.set_required_flag(4, 9);
  e.set_entry_effect(0, 20);
  s.flags[3] = s.flags[7] = 1;
  s.g.current_etat = 7;
  EXPECT_TRUE(etat_blocked(s.g));
  s.flags[9] = 1;
  EXPECT_FALSE(etat_blocked(s.g));
  apply_entry_effects(s.g);
  EXPECT_EQ(s.flags[20], 1);
  // ETAT_COUNT is one past the last valid index, and the record read there must give zeros.
  s.g.current_etat = ETAT_COUNT;
  EXPECT_FALSE(etat_blocked(s.g));
  EXPECT_EQ(current_etat_record(s.g).choice_text(0), 0);
}

// The search starts beside the given person, not on it: from 3 going down, person 3 has a step but
// person 1 is found. Only at the ends of the range, 1 going down and 20 going up, can the start
// itself be the answer.
TEST(StoryRules, TheNearestPersonToTalkToIsSearchedWithoutWrappingAround) {
  const struct {
    int p, direction;
    std::vector<std::pair<int, int>> steps;  // person, step
    int found;
  } cases[] = {
      {3, +1, {{3, 5}}, 0},            // persons 4-20 silent
      {3, -1, {{1, 2}, {3, 5}}, 1},    // person 2 silent
      {5, -1, {{2, 1}, {4, 7}}, 4},    // the nearest wins
      {1, -1, {{1, 2}}, 1},            // the first person finds itself
      {1, -1, {{2, 2}}, 0},            // ... but only when it has something to say
      {20, +1, {{20, 3}}, 20},         // the last person too
      {19, +1, {{1, 4}, {19, 1}}, 0},  // no wrap-around
  };
  for (const auto& c : cases) {
    Story s;
    for (const auto& [person, step] : c.steps) s.person(person).set_step(static_cast<std::uint8_t>(step));
    EXPECT_EQ(nearest_person_to_talk(s.g, c.p, c.direction), c.found) << c.p << " by " << c.direction;
  }
}

TEST(StoryRules, MeetingIntroducesEachNewPersonAndOnlyTheFirstSlotBecomesCurrent) {
  Story s;
  const ZoneWriter meet = zone_in(s.zones.data(), ZONE_MEET);
  meet.set_value(1, 4);
  meet.set_value(2, 6);
  s.g.current_person = 2;
  s.g.current_etat = 9;
  EXPECT_EQ(meet_zone_persons(s.g), 0);
  EXPECT_EQ(person_record(s.g, 4).met(), 1);
  EXPECT_EQ(person_record(s.g, 6).step(), 1);
  // The current step becomes 1 although slot 0 is empty and the current person and etat stay as
  // they were.
  EXPECT_EQ(s.g.current_step, 1);
  EXPECT_EQ(s.g.current_person, 2);
  EXPECT_EQ(s.g.current_etat, 9);

  meet.set_value(0, 7);
  s.person(7).set_first_etat(30);
  // A step other than 1 shows whether a second meeting would introduce person 4 again.
  s.person(4).set_step(5);
  EXPECT_EQ(meet_zone_persons(s.g), 7);
  EXPECT_EQ(s.g.current_person, 7);
  EXPECT_EQ(s.g.current_etat, 30);
  EXPECT_EQ(person_record(s.g, 4).step(), 5);  // met already: left as it is
}

TEST(StoryRules, ZonesAreLiveByTheirFlagsAndChoosingOneSetsItsFlag) {
  const struct {
    int zone;
    int live_flag;  // -1: always live
    bool live_when_set;
    int chosen_flag;  // -1: none
  } cases[] = {
      {ZONE_PREVIOUS_CHOICE, -1, true, -1},
      {ZONE_TALK, -1, true, -1},
      {ZONE_CONFIRM, -1, true, -1},
      {ZONE_MEET, 0, false, 0},
      {8, 10, true, 15},
      {12, 14, true, 19},
  };
  for (const auto& c : cases) {
    Story s;
    if (c.live_flag < 0) {
      EXPECT_TRUE(zone_live(s.g, c.zone)) << c.zone;
    } else {
      // All flags are clear at this point, so a zone that needs its flag set must be dead and
      // ZONE_MEET must be live.
      EXPECT_EQ(zone_live(s.g, c.zone), !c.live_when_set) << c.zone;
      s.flags[static_cast<std::size_t>(c.live_flag)] = 1;
      EXPECT_EQ(zone_live(s.g, c.zone), c.live_when_set) << c.zone;
      // Cleared again so that the comparison below sees only what set_zone_flags writes.
      s.flags[static_cast<std::size_t>(c.live_flag)] = 0;
    }
    set_zone_flags(s.g, c.zone);
    // Comparing the whole array also catches a flag set by mistake.
    std::array<std::uint8_t, FLAG_COUNT> expected{};
    if (c.chosen_flag >= 0) expected[static_cast<std::size_t>(c.chosen_flag)] = 1;
    EXPECT_EQ(s.flags, expected) << c.zone;
  }
}

}  // namespace
}  // namespace vorn2
