#include <gtest/gtest.h>

#include <array>

#include "core/story_tables.h"

namespace vorn2 {
namespace {

TEST(StoryTables, SizesMatchTheStoredLayout) {
  EXPECT_EQ(PERSON_TABLE_BYTES, 80);
  EXPECT_EQ(ANIMATION_TABLE_BYTES, 336);
  EXPECT_EQ(ZONE_TABLE_BYTES, 168);
  EXPECT_EQ(ETAT_TABLE_BYTES, 11880);
}

TEST(StoryTables, FieldsSitAtTheirOffsets) {
  std::array<std::uint8_t, ETAT_SIZE> etat{};
  for (int i = 0; i < ETAT_SIZE; ++i) etat[i] = static_cast<std::uint8_t>(i);
  const EtatRecord r{etat.data()};
  EXPECT_EQ(r.required_flag(4), 4);
  EXPECT_EQ(r.open_text(), 6);
  EXPECT_EQ(r.blocked_picture(), 9);
  EXPECT_EQ(r.open_x(), 10 | (11 << 8));
  EXPECT_EQ(r.blocked_y(), 16 | (17 << 8));
  EXPECT_EQ(r.entry_effect(0), 18);
  EXPECT_EQ(r.choice_text(2), 26);
  EXPECT_EQ(r.choice_condition(2, 4), 42);
  EXPECT_EQ(r.outcome_person(true, 1, 3), 58);
  EXPECT_EQ(r.outcome_step(false, 2, 0), 85);
  EXPECT_EQ(r.choice_effect(2, 4), 106);

  std::array<std::uint8_t, ZONE_SIZE> zone{0xFF, 0xFF, 10, 0, 0x40, 0x01, 20, 0, 4, 5, 6, 7, 8, 0};
  const ZoneRecord z{zone.data()};
  EXPECT_EQ(z.left(), -1);  // signed
  EXPECT_EQ(z.top(), 10);
  EXPECT_EQ(z.right(), 320);
  EXPECT_EQ(z.value(4), 8);

  std::array<std::uint8_t, ANIMATION_SIZE> animation{};
  animation[0] = 3;
  animation[2 + 4] = 49;
  animation[8 + 2 * 4] = 0x38;
  animation[18 + 2 * 4 + 1] = 0x01;
  const AnimationRecord a{animation.data()};
  EXPECT_EQ(a.frame_count(), 3);
  EXPECT_EQ(a.frame(4), 49);
  EXPECT_EQ(a.x(4), 0x38);
  EXPECT_EQ(a.y(4), 0x100);
}

TEST(StoryTables, PersonNumbersAreOneBasedAndWriteInPlace) {
  std::array<std::uint8_t, PERSON_TABLE_BYTES> persons{};
  GameState g;
  g.person_table = persons.data();
  person_record(g, 3).step() = 3;
  person_record(g, 3).first_etat() = 40;
  EXPECT_EQ(persons[8], 40);
  EXPECT_EQ(persons[10], 3);
  EXPECT_EQ(person_record(g, 3).first_etat() + person_record(g, 3).step() - 1, 42);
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
  EXPECT_EQ(std::count(flags.begin(), flags.end(), 1), 1);
}

TEST(FlagRules, ARequiredFlagOfZeroAsksNothing) {
  std::array<std::uint8_t, FLAG_COUNT> flags{};
  EXPECT_TRUE(required_flag_holds(flags.data(), 0));
  EXPECT_FALSE(required_flag_holds(flags.data(), 9));
  flags[9] = 1;
  EXPECT_TRUE(required_flag_holds(flags.data(), 9));
}

}  // namespace
}  // namespace vorn2
