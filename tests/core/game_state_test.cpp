/*
 * Pins down the values a fresh engine state starts with and the edges of two helpers that work on
 * byte arrays the state merely points to.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/engine.h"

namespace vorn2 {
namespace {

// Several defaults are not zero, such as shown_picture 255 and last_key 1, so zeroing a state is
// no substitute for constructing one.
TEST(GameState, StartsWithTheInitialValues) {
  const GameState g;
  EXPECT_EQ(g.chapter, 0);
  EXPECT_EQ(g.current_person, 0);
  EXPECT_EQ(g.persons_met, 0);
  EXPECT_EQ(g.last_picture, 0);
  EXPECT_EQ(g.remember_picture, 1);
  EXPECT_EQ(g.shown_picture, 255);
  EXPECT_EQ(g.title_phase, 1);
  EXPECT_EQ(g.prompt_active, 0);
  EXPECT_EQ(g.record_count, 0);
  EXPECT_EQ(g.replay_active, 0);
  const TextState t;
  EXPECT_EQ(t.text_colour, 15);
  const InputState i;
  EXPECT_EQ(i.last_key, 1);
  EXPECT_EQ(i.replay_pause_length, 2000);
  const DisplayState d;
  EXPECT_EQ(d.display_segment, 0xA000);
  EXPECT_EQ(d.screen_copy_size, 4000);
}

TEST(GameState, ClearTurnFlagsLeavesFlag20AndUp) {
  std::array<std::uint8_t, FLAG_COUNT> flags{};
  flags.fill(1);
  GameState g;
  g.story_flags = flags.data();
  clear_turn_flags(g);
  EXPECT_EQ(flags[0], 0);
  EXPECT_EQ(flags[19], 0);
  EXPECT_EQ(flags[20], 1);
  EXPECT_EQ(flags[255], 1);
}

TEST(GameState, InputRecordWordsAreLittleEndianAndStayInside) {
  std::array<std::uint8_t, 2 * INPUT_RECORD_WORDS> record{};
  GameState g;
  g.input_record = record.data();
  set_input_record_word(g, 1, 0x0117);
  // Word 1 occupies bytes 2 and 3, low byte first.
  EXPECT_EQ(record[2], 0x17);
  EXPECT_EQ(record[3], 0x01);
  EXPECT_EQ(input_record_word(g, 1), 0x0117);
  // This index is one past the last word. The write must be dropped, and reading there or at -1
  // gives 0.
  set_input_record_word(g, INPUT_RECORD_WORDS, 5);
  EXPECT_EQ(input_record_word(g, INPUT_RECORD_WORDS), 0);
  EXPECT_EQ(input_record_word(g, -1), 0);
}

}  // namespace
}  // namespace vorn2
