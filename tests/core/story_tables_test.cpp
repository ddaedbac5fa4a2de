/*
 * Fixes the byte layout of the story tables and the rules for flags. Readers and writers are thin
 * views over bytes that the caller owns, so the tests lay them over local arrays and compare
 * offsets, values and untouched bytes. Reader offsets are checked first against hand-made bytes;
 * the writers are then checked by reading their output back. A change of layout has to be made in
 * readers and writers alike, and it would no longer match existing story data.
 */
#include "core/story_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

namespace vorn2 {
namespace {

TEST(StoryTables, TheFourTablesFollowOneAnotherInTheStoryData) {
  EXPECT_EQ(PERSON_TABLE_BYTES, 80);
  EXPECT_EQ(ANIMATION_TABLE_BYTES, 336);
  EXPECT_EQ(ZONE_TABLE_BYTES, 168);
  EXPECT_EQ(ETAT_TABLE_BYTES, 11880);
  // The tables start at 0, 80, 80 + 336 = 416 and 416 + 168 = 584. Persons and zones are numbered
  // from 1, animations and etats from 0, so person 20 starts at 19 * 4 = 76 and etat 109 is the
  // last of 110.
  std::array<std::uint8_t, STORY_TABLES_BYTES> bytes{};
  const StoryTables t{bytes.data()};
  EXPECT_EQ(t.person(1).bytes - bytes.data(), 0);
  EXPECT_EQ(t.person(20).bytes - bytes.data(), 76);
  EXPECT_EQ(t.animation(0).bytes - bytes.data(), 80);
  EXPECT_EQ(t.zone(1).bytes - bytes.data(), 416);
  EXPECT_EQ(t.zone(12).bytes - bytes.data(), 416 + 11 * 14);
  EXPECT_EQ(t.etat(0).bytes - bytes.data(), 584);
  EXPECT_EQ(t.etat(109).bytes + ETAT_SIZE - bytes.data(), STORY_TABLES_BYTES);
}

TEST(StoryTables, FieldsSitAtTheirOffsets) {
  std::array<std::uint8_t, ETAT_SIZE> etat{};
  // Each byte holds its own offset, so a one-byte field reads back as the place it was read from.
  // For example, choice_condition(2, 4) is 28 + 2 * 5 + 4 = 42.
  for (int i = 0; i < ETAT_SIZE; ++i) etat[i] = static_cast<std::uint8_t>(i);
  const EtatRecord r{etat.data()};
  EXPECT_EQ(r.required_flag(4), 4);
  EXPECT_EQ(r.text(EtatSide::Open), 6);
  EXPECT_EQ(r.picture(EtatSide::Open), 7);
  EXPECT_EQ(r.text(EtatSide::Blocked), 8);
  EXPECT_EQ(r.picture(EtatSide::Blocked), 9);
  EXPECT_EQ(r.x(EtatSide::Open), 10 | (11 << 8));
  EXPECT_EQ(r.y(EtatSide::Blocked), 16 | (17 << 8));
  EXPECT_EQ(r.entry_effect(0), 18);
  EXPECT_EQ(r.choice_text(2), 26);
  EXPECT_EQ(r.choice_condition(2, 4), 42);
  // Outcomes that are met start at 44 and the others at 68. Each choice has four pairs of person
  // and step, 8 bytes in all: 44 + 8 + 3 * 2 = 58 here, and 68 + 2 * 8 + 1 = 85 on the next line.
  EXPECT_EQ(r.outcome_person(true, 1, 3), 58);
  EXPECT_EQ(r.outcome_step(false, 2, 0), 85);
  EXPECT_EQ(r.choice_effect(2, 4), 106);

  std::array<std::uint8_t, ZONE_SIZE> zone{0xFF, 0xFF, 10, 0, 0x40, 0x01, 20, 0, 4, 5, 6, 7, 8, 0};
  const ZoneRecord z{zone.data()};
  EXPECT_EQ(z.left(), -1);  // signed
  EXPECT_EQ(z.top(), 10);
  EXPECT_EQ(z.right(), 320);
  EXPECT_EQ(z.value(4), 8);
  // The edges belong to the zone: x -1 is its left edge and y 20 its bottom one, while 321 is one
  // past the right edge.
  EXPECT_TRUE(z.contains(-1, 20));
  EXPECT_FALSE(z.contains(321, 20));

  std::array<std::uint8_t, ANIMATION_SIZE> animation{};
  animation[0] = 3;
  animation[2 + 4] = 49;
  animation[8 + 2 * 4] = 0x38;
  // Only the high byte of the last y is set, so the 0x100 read below also proves the byte order.
  animation[18 + 2 * 4 + 1] = 0x01;
  const AnimationRecord a{animation.data()};
  EXPECT_EQ(a.frame_count(), 3);
  EXPECT_EQ(a.frame(4), 49);
  EXPECT_EQ(a.x(4), 0x38);
  EXPECT_EQ(a.y(4), 0x100);
}

// Every field written with its own value lands on its own bytes: the record
// read back gives each value, and no byte outside the fields is touched.
TEST(StoryTables, WritersFillEachFieldAndNothingElse) {
  std::array<std::uint8_t, ETAT_SIZE> etat{};
  const EtatWriter w{etat.data()};
  int next = 1;
  // The counter stays below 100 for the whole record, so a value never wraps and is never 0. That
  // lets a zero byte stand for one that was not written.
  const auto value = [&] { return static_cast<std::uint8_t>(next++); };
  for (int i = 0; i < ETAT_REQUIRED_FLAGS; ++i) w.set_required_flag(i, value());
  for (const EtatSide side : {EtatSide::Open, EtatSide::Blocked}) {
    w.set_text(side, value());
    w.set_picture(side, value());
    // Both coordinates need two bytes, and x is negative to test the sign. On the open side next
    // is 8, so x is -0x108, stored as F8 FE, and y is 0x108, stored as 08 01; none of these bytes
    // is zero.
    w.set_position(side, -(0x100 + next), 0x100 + next);
    next += 1;
  }
  for (int i = 0; i < ETAT_ENTRY_EFFECTS; ++i) w.set_entry_effect(i, value());
  for (int c = 0; c < ETAT_CHOICES; ++c) {
    w.set_choice_text(c, value());
    for (int i = 0; i < CHOICE_CONDITIONS; ++i) w.set_choice_condition(c, i, value());
    for (const bool met : {true, false}) {
      for (int k = 0; k < CHOICE_OUTCOME_PAIRS; ++k) {
        // Taken before the call because C++ does not fix the order in which arguments are
        // evaluated, and the reading pass expects the person's value before the step's.
        const std::uint8_t person = value();
        w.set_outcome(met, c, k, person, value());
      }
    }
    for (int i = 0; i < CHOICE_EFFECTS; ++i) w.set_choice_effect(c, i, value());
  }
  // The bytes not used: 5, 23, 27, 43 and 107.
  for (const int unused : {5, 23, 27, 43, 107}) EXPECT_EQ(etat[unused], 0) << unused;
  // With the five bytes above known to be zero, a count of five proves that the other 103 were
  // written.
  EXPECT_EQ(std::count(etat.begin(), etat.end(), 0), 5);

  // The counter starts again, so the loops below must visit the fields in the same order as the
  // writing loops.
  next = 1;
  const EtatRecord r{etat.data()};
  for (int i = 0; i < ETAT_REQUIRED_FLAGS; ++i) EXPECT_EQ(r.required_flag(i), value());
  for (const EtatSide side : {EtatSide::Open, EtatSide::Blocked}) {
    EXPECT_EQ(r.text(side), value());
    EXPECT_EQ(r.picture(side), value());
    EXPECT_EQ(r.x(side), -(0x100 + next));
    EXPECT_EQ(r.y(side), 0x100 + next);
    next += 1;
  }
  for (int i = 0; i < ETAT_ENTRY_EFFECTS; ++i) EXPECT_EQ(r.entry_effect(i), value());
  for (int c = 0; c < ETAT_CHOICES; ++c) {
    EXPECT_EQ(r.choice_text(c), value());
    for (int i = 0; i < CHOICE_CONDITIONS; ++i) EXPECT_EQ(r.choice_condition(c, i), value());
    for (const bool met : {true, false}) {
      for (int k = 0; k < CHOICE_OUTCOME_PAIRS; ++k) {
        EXPECT_EQ(r.outcome_person(met, c, k), value());
        EXPECT_EQ(r.outcome_step(met, c, k), value());
      }
    }
    for (int i = 0; i < CHOICE_EFFECTS; ++i) EXPECT_EQ(r.choice_effect(c, i), value());
  }

  std::array<std::uint8_t, ZONE_SIZE> zone{};
  const ZoneWriter zw{zone.data()};
  zw.set_area(-1, 10, 320, 20);
  for (int slot = 0; slot < ZONE_VALUES; ++slot) zw.set_value(slot, static_cast<std::uint8_t>(4 + slot));
  EXPECT_EQ(zone, (std::array<std::uint8_t, ZONE_SIZE>{0xFF, 0xFF, 10, 0, 0x40, 0x01, 20, 0, 4, 5, 6, 7, 8, 0}));

  std::array<std::uint8_t, ANIMATION_SIZE> animation{};
  const AnimationWriter aw{animation.data()};
  aw.set_frame_count(5);
  for (int i = 0; i < ANIMATION_MAX_FRAMES; ++i)
    aw.set_frame(i, static_cast<std::uint8_t>(40 + i), 0x100 + i, 0x200 + i);
  const AnimationRecord a{animation.data()};
  for (int i = 0; i < ANIMATION_MAX_FRAMES; ++i) {
    EXPECT_EQ(a.frame(i), 40 + i);
    EXPECT_EQ(a.x(i), 0x100 + i);
    EXPECT_EQ(a.y(i), 0x200 + i);
  }
  // Byte 1 lies between the count and the frame numbers, and byte 7 between the five frame numbers
  // and the x values; the writer leaves both alone.
  EXPECT_EQ(animation[1], 0);
  EXPECT_EQ(animation[7], 0);
}

// A read-only table hands out records that cannot be written.
template <typename Record>
concept StepWritable = requires(Record r) {
  // Where a record type has no set_step the concept is simply false, so the checks below can
  // assert that writing is impossible and still compile.
  r.set_step(1);
};
static_assert(!StepWritable<PersonRecord>);
static_assert(StepWritable<PersonWriter>);
static_assert(std::is_same_v<decltype(person_record(std::declval<const GameState&>(), 1)), PersonRecord>);
static_assert(std::is_same_v<decltype(StoryTables{}.etat(0)), EtatRecord>);

TEST(StoryTables, PersonNumbersAreOneBasedAndWriteInPlace) {
  std::array<std::uint8_t, PERSON_TABLE_BYTES> persons{};
  GameState g;
  g.person_table = persons.data();
  person_record(g, 3).set_step(3);
  person_record(g, 3).set_first_etat(40);
  // Person 3 starts at byte (3 - 1) * 4 = 8, with the first etat there and the step two bytes on.
  // Step 1 means the first etat itself, so step 3 from etat 40 talks at 40 + 3 - 1 = 42.
  EXPECT_EQ(persons[8], 40);
  EXPECT_EQ(persons[10], 3);
  EXPECT_EQ(person_record(g, 3).talk_etat(), 42);
  EXPECT_FALSE(valid_person(0));
  EXPECT_FALSE(valid_person(21));
  EXPECT_TRUE(valid_person(20));
}

TEST(FlagRules, EffectsSetOnlyBelow50AndClearFlagValueMinus50) {
  std::array<std::uint8_t, FLAG_COUNT> flags{};
  flags.fill(1);
  apply_flag_effect(flags.data(), 50);
  EXPECT_EQ(flags[0], 0);
  apply_flag_effect(flags.data(), 255);
  EXPECT_EQ(flags[205], 0);
  flags.fill(0);
  apply_flag_effect(flags.data(), 49);
  EXPECT_EQ(flags[49], 1);
  apply_flag_effect(flags.data(), 0);
  // Effect 0 does nothing, so flag 49 is still the one flag set.
  EXPECT_EQ(std::count(flags.begin(), flags.end(), 1), 1);
}

TEST(FlagRules, ARequiredFlagOfZeroAsksNothing) {
  std::array<std::uint8_t, FLAG_COUNT> flags{};
  // Flag 0 is clear here and the condition still holds, so a requirement of 0 does not depend on
  // that flag.
  EXPECT_TRUE(required_flag_holds(flags.data(), 0));
  EXPECT_FALSE(required_flag_holds(flags.data(), 9));
  flags[9] = 1;
  EXPECT_TRUE(required_flag_holds(flags.data(), 9));
}

}  // namespace
}  // namespace vorn2
